/*
 * Places timed copies of effect templates; the form that takes a facing turns it into a rotation
 * and hands over to the rotation form, which does the spawning.
 */
#include "game/units/Effects.h"

#include <optional>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Facing.h"

namespace game {

engine::Entity* SpawnEffect(engine::World& world, const engine::Template& effect, const glm::vec3& at,
                            const glm::vec3& facing, const glm::vec3& up, float seconds) {
    return SpawnEffect(world, effect, at, LookAlong(facing, up).value_or(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), seconds);
}

engine::Entity* SpawnEffect(engine::World& world, const engine::Template& effect, const glm::vec3& at,
                            const glm::quat& rotation, float seconds) {
    engine::Entity* copy = world.Instantiate(effect, at, rotation);
    // Scheduled at once, so a caller must not use the returned pointer beyond that time.
    if (copy) world.Destroy(copy, seconds);
    return copy;
}

}  // namespace game
