#include "engine/scene/EulerAngles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

glm::quat QuatFromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f)) *
           glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
}

glm::vec3 EulerDegreesFromQuat(const glm::quat& rotation) {
    // M = Ry(y) * Rx(x) * Rz(z); glm matrices are column-major, so M(row, col) is m[col][row].
    // Row 1 of M is [cos x sin z, cos x cos z, -sin x]; column 2 is [sin y cos x, -sin x, cos y cos x].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: with z = 0, row 0 of M is [cos y, sin y sin x, sin y cos x] and row 2 starts -sin y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::degrees(glm::vec3(x, y, z));
}

}  // namespace engine
