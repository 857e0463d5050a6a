#include "game/units/Effects.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Facing.h"

namespace game {

engine::Entity* SpawnEffect(engine::World& world, const engine::Template& effect, const glm::vec3& at,
                            const glm::vec3& facing, const glm::vec3& up, float seconds) {
    const glm::vec3 forward = UnitOrZero(facing);
    // The left-handed look-at is the one that aims +Z.
    const glm::quat rotation = glm::length(glm::cross(up, forward)) > MIN_DIRECTION_LENGTH
                                   ? glm::quatLookAtLH(forward, glm::normalize(up))
                                   : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::Entity* copy = world.Instantiate(effect, at, rotation);
    if (copy) world.Destroy(copy, seconds);
    return copy;
}

}  // namespace game
