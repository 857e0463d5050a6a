#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// The turn about the vertical that makes a unit, which faces +X at rest, face the horizontal
// direction `d` (its y is ignored). atan2(d.z, d.x) is the heading measured from +X toward +Z;
// a positive turn about +Y carries +X toward -Z, hence the sign.
inline glm::quat FacingYaw(const glm::vec3& d) {
    return glm::angleAxis(-std::atan2(d.z, d.x), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
