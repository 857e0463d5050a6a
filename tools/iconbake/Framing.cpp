#include "tools/iconbake/Framing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace iconbake {

namespace {
constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};

float SmallestDot(const std::vector<glm::vec3>& points, const glm::vec3& normal) {
    float least = std::numeric_limits<float>::max();
    for (const glm::vec3& p : points) least = std::min(least, glm::dot(normal, p));
    return least;
}

// One screen direction of the fit. A frustum side through the eye E has the inward normal
// n = ±axis + t * forward (t: tangent of the half angle times the limit); a point p is
// inside when n.(p - E) >= 0, so E must satisfy n.E <= min over p of n.p. Writing E as
// s * axis + depth * forward, both sides touching gives two equations in s and depth.
struct SideFit {
    float low, high;    // min n.p for the negative and the positive side
    float tLow, tHigh;  // their tangents

    // The deepest position along forward where both sides still touch.
    float Depth() const { return (low + high) / (tLow + tHigh); }
    // The offset along the axis halfway between the two sides' bounds at `depth`.
    float Offset(float depth) const { return ((low - tLow * depth) + (tHigh * depth - high)) * 0.5f; }
};

SideFit Fit(const std::vector<glm::vec3>& points, const glm::vec3& axis, const glm::vec3& forward, float tLow,
            float tHigh) {
    return {SmallestDot(points, axis + tLow * forward), SmallestDot(points, -axis + tHigh * forward), tLow, tHigh};
}
}  // namespace

glm::vec3 FitEye(const FrameContent& content, const glm::vec3& forward, float fovDegrees, float aspect,
                 const FrameLimits& limits) {
    const glm::vec3 right = glm::normalize(glm::cross(forward, WORLD_UP));
    const glm::vec3 up = glm::cross(right, forward);
    const float tanV = std::tan(glm::radians(fovDegrees) * 0.5f);
    const float tanH = tanV * aspect;
    const SideFit across = Fit(content.across, right, forward, limits.left * tanH, limits.right * tanH);
    const SideFit upright = Fit(content.upright, up, forward, limits.bottom * tanV, limits.top * tanV);
    // Further back (a smaller coordinate along forward) satisfies both directions.
    const float depth = std::min(across.Depth(), upright.Depth());
    return right * across.Offset(depth) + up * upright.Offset(depth) + forward * depth;
}

glm::vec3 ViewForward(float azimuthDegrees, float elevationDegrees) {
    const float az = glm::radians(azimuthDegrees), el = glm::radians(elevationDegrees);
    return -glm::vec3(std::cos(el) * std::cos(az), std::sin(el), std::cos(el) * std::sin(az));
}

glm::quat LookAlong(const glm::vec3& forward) { return glm::quatLookAtLH(forward, WORLD_UP); }

}  // namespace iconbake
