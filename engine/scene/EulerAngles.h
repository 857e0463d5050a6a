#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// The one Euler convention of the game (content files, tools, Entity): degrees
// [x, y, z] applied Z first, then X, then Y, so yaw is outermost:
// q = angleAxis(y, Y) * angleAxis(x, X) * angleAxis(z, Z).
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
// The inverse of QuatFromEulerDegrees: x in [-90, 90], y and z in (-180, 180]. At x = ±90 (where
// y and z turn about the same axis) z is reported as 0 and the whole turn goes to y.
glm::vec3 EulerDegreesFromQuat(const glm::quat& rotation);

}  // namespace engine
