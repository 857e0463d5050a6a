/*
 * Builds a placement record; unitData and price keep their defaults until assigned.
 */
#include "game/battle/MovementAndPosition.h"

#include "game/units/Movement.h"

namespace game {

MovementAndPosition::MovementAndPosition(Movement* movement, const glm::vec3& pos)
    : movement(movement), Position(pos) {}

}  // namespace game
