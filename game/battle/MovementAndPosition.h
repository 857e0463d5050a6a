#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace game {

class Movement;
class UnitData;

// A unit placed by the player and the world position where it was created; re-placing an
// army after a lost round buys `unitData` again at `Position` for `price`.
struct MovementAndPosition {
    MovementAndPosition() = default;
    MovementAndPosition(Movement* movement, const glm::vec3& pos);

    engine::Ref<Movement> movement;
    glm::vec3 Position{0.0f};
    // The record and price survive the unit object (re-placing happens after it is destroyed).
    engine::Ref<const UnitData> unitData;  // none once the catalogue is gone
    float price = 0.0f;
};

// Raised with one unit (a unit was placed).
using MovementEvent = engine::Event<Movement*>;

}  // namespace game
