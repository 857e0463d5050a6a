#include "game/units/Combatant.h"

#include "engine/scene/Entity.h"

namespace game {

Combatant* Combatant::Of(const engine::Entity& part) { return part.FindInParents<Combatant>(); }

}  // namespace game
