#pragma once

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// Shorter vectors have no direction: pushes, steering and facings built from them are none.
inline constexpr float MIN_DIRECTION_LENGTH = 0.00001f;

// `v` scaled to length 1, or zero when it is no longer than MIN_DIRECTION_LENGTH.
inline glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > MIN_DIRECTION_LENGTH ? v / length : glm::vec3(0.0f);
}

// The turn that points +Z along `d` with `up` as its up, as far as the two allow; none when
// they give no frame (either is zero, or they are parallel).
inline std::optional<glm::quat> LookAlong(const glm::vec3& d, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f)) {
    const glm::vec3 forward = UnitOrZero(d);
    if (glm::length(glm::cross(up, forward)) <= MIN_DIRECTION_LENGTH) return std::nullopt;
    // The left-handed look-at is the one that aims +Z.
    return glm::quatLookAtLH(forward, glm::normalize(up));
}

// The turn about +Y that makes a unit, which faces +X at rest, face the horizontal direction
// `d`. A turn of a about +Y takes +X to (cos a, 0, -sin a), so a = atan2(-d.z, d.x): facing
// +Z (the unit's right at rest) is a turn of -90°. `d` need not be normalised; its Y is
// ignored, and a direction with no horizontal length gives the rest facing.
inline glm::quat FacingYaw(const glm::vec3& d) {
    if (d.x * d.x + d.z * d.z <= 1e-12f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(std::atan2(-d.z, d.x), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace game
