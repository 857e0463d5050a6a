/*
 * Registers the two service components by type alone, with no fields listed for either.
 */
#include "game/core/RegisterCoreComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/Database.h"
#include "game/core/DontDestroy.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
    registry.Register<DontDestroy>();
    registry.Register<Database>();
}

}  // namespace game
