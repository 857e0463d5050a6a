/*
 * Takes a unit type's name from its entity, keeping no copy.
 */
#include "game/units/UnitData.h"

#include "engine/scene/Entity.h"

namespace game {

const std::string& UnitData::Name() const { return GetEntity().Name(); }

}  // namespace game
