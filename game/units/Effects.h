#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Entity;
class Template;
class World;
}  // namespace engine

namespace game {

// Spawns a fire-and-forget copy of an effect at `at` with its forward axis (+Z) along
// `facing` and `up` as its up (unturned when the two give no frame: zero or parallel), and
// destroys it after `seconds`. The copy, or nullptr when it could not be made.
engine::Entity* SpawnEffect(engine::World& world, const engine::Template& effect, const glm::vec3& at,
                            const glm::vec3& facing, const glm::vec3& up, float seconds);
// The same with the copy turned by `rotation`.
engine::Entity* SpawnEffect(engine::World& world, const engine::Template& effect, const glm::vec3& at,
                            const glm::quat& rotation, float seconds);

}  // namespace game
