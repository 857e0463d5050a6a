#include "game/battle/BattleFraming.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include <glm/geometric.hpp>

namespace game {

namespace {

// The tightest fit along one screen axis. A point at `a` metres across that axis from the
// reference and `b` metres ahead of it stays in view from distance d with a sideways shift s
// while |a - s| <= t (b + d): two lines in s, whose upper envelope over every point is
// max(A - s/t, B + s/t). Its lowest point gives the axis' distance and the shift that centres it.
struct AxisFit {
    float distance;
    float shift;
};

AxisFit FitAxis(std::span<const glm::vec3> points, const glm::vec3& centre, const glm::vec3& axis,
                const glm::vec3& forward, float t) {
    float a = std::numeric_limits<float>::lowest();
    float b = std::numeric_limits<float>::lowest();
    for (const glm::vec3& p : points) {
        const glm::vec3 q = p - centre;
        const float across = glm::dot(q, axis) / t;
        const float ahead = glm::dot(q, forward);
        a = std::max(a, across - ahead);
        b = std::max(b, -across - ahead);
    }
    return {0.5f * (a + b), 0.5f * t * (a - b)};
}

}  // namespace

glm::vec3 FramePoints(std::span<const glm::vec3> points, const glm::quat& rotation, const FramingLens& lens) {
    assert(!points.empty());
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : points) centre += p;
    centre /= static_cast<float>(points.size());

    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 side = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const float tanVertical = lens.tanHalfVertical * std::clamp(1.0f - lens.marginUpDown, 0.05f, 1.0f);
    const float tanHorizontal = lens.tanHalfVertical * lens.aspect * std::clamp(1.0f - lens.marginAcross, 0.05f, 1.0f);

    // Measured from the centre of mass, so that a shift of zero centres it.
    const AxisFit across = FitAxis(points, centre, side, forward, tanHorizontal);
    const AxisFit upward = FitAxis(points, centre, up, forward, tanVertical);
    const float needed = std::max({across.distance, upward.distance, lens.minDistance});
    const float distance = std::min(needed, lens.maxDistance);
    // Past the far limit the view slides toward the centre of mass: fully once the fight needs
    // twice the room, so the goal moves smoothly as the armies spread or close in.
    const float over =
        lens.maxDistance > 0.0f ? std::clamp((needed - lens.maxDistance) / lens.maxDistance, 0.0f, 1.0f) : 1.0f;
    const float keepShift = 1.0f - over;
    return centre - forward * distance + side * (across.shift * keepShift) + up * (upward.shift * keepShift);
}

}  // namespace game
