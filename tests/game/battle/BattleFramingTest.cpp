// The battle view's fit: from the position it finds, every point of a fight lies inside the view
// with the margins kept, the camera stays between its near and far limits, and a fight that
// needs more room than the far limit gives is centred on its centre of mass.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/battle/BattleFraming.h"

namespace {

// The view's ray frame: the camera looks along its +Z with +Y up.
struct Seen {
    float across;  // tangent of the angle off the view's middle, sideways
    float upDown;  // and up or down
    float ahead;   // metres along the view
};

Seen SeenFrom(const glm::vec3& camera, const glm::quat& rotation, const glm::vec3& point) {
    const glm::vec3 d = point - camera;
    const float ahead = glm::dot(d, rotation * glm::vec3(0.0f, 0.0f, 1.0f));
    return {glm::dot(d, rotation * glm::vec3(1.0f, 0.0f, 0.0f)) / ahead,
            glm::dot(d, rotation * glm::vec3(0.0f, 1.0f, 0.0f)) / ahead, ahead};
}

glm::quat Look(float yawDegrees, float pitchDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST(BattleFraming, EveryPointOfAFightThatFitsIsInViewWithTheMargins) {
    const game::FramingLens lens;
    const float tanUp = lens.tanHalfVertical * (1.0f - lens.marginUpDown);
    const float tanAcross = lens.tanHalfVertical * lens.aspect * (1.0f - lens.marginAcross);
    const struct {
        std::string name;
        std::vector<glm::vec3> points;
        float yaw, pitch;
    } cases[] = {
        {"a clash in the middle", {{-2, 1, -1}, {1, 1, 2}, {0, 2, 0}, {3, 0, -2}}, 90, 40},
        {"two lines across the field", {{-6, 1, -9}, {-6, 1, 9}, {5, 1, -8}, {5, 1, 8}}, 90, 40},
        {"a file toward the red side", {{-6, 1, 0}, {-2, 1, 1}, {2, 1, -1}, {6, 1, 0}}, 90, 40},
        {"off the field's middle, seen from the side", {{20, 1, 10}, {24, 1, 15}, {18, 0, 12}}, 0, 30},
        {"steeply from above", {{-3, 1, -3}, {3, 1, 3}, {3, 1, -3}, {-3, 1, 3}}, 90, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat look = Look(c.yaw, c.pitch);
        const glm::vec3 camera = game::FramePoints(c.points, look, lens);
        bool touchesAnEdge = false;
        for (const glm::vec3& p : c.points) {
            const Seen seen = SeenFrom(camera, look, p);
            ASSERT_GT(seen.ahead, 0.0f);
            EXPECT_LE(std::abs(seen.across), tanAcross + 1e-4f);
            EXPECT_LE(std::abs(seen.upDown), tanUp + 1e-4f);
            touchesAnEdge =
                touchesAnEdge || std::abs(seen.across) > tanAcross - 1e-3f || std::abs(seen.upDown) > tanUp - 1e-3f;
        }
        glm::vec3 mass(0.0f);
        for (const glm::vec3& p : c.points) mass += p;
        mass /= static_cast<float>(c.points.size());
        const float distance = SeenFrom(camera, look, mass).ahead;
        EXPECT_GE(distance, lens.minDistance - 1e-3f);
        EXPECT_LT(distance, lens.maxDistance) << "a fight that fits";
        // Either the near limit holds it back, or the fit is tight: a point on the view's edge.
        if (distance > lens.minDistance + 1e-3f) {
            EXPECT_TRUE(touchesAnEdge) << "no nearer view would do";
        }
    }
}

TEST(BattleFraming, AFightWiderThanTheFarLimitIsCentredOnItsCentreOfMass) {
    const game::FramingLens lens;
    const glm::quat look = Look(90, 40);
    // Most of the units on the left, a few far out on the right: 120 m across.
    std::vector<glm::vec3> points;
    for (int i = 0; i < 8; ++i) points.push_back({-20.0f + i * 0.5f, 1.0f, -60.0f + i});
    points.push_back({0.0f, 1.0f, 60.0f});
    glm::vec3 mass(0.0f);
    for (const glm::vec3& p : points) mass += p;
    mass /= static_cast<float>(points.size());
    const glm::vec3 camera = game::FramePoints(points, look, lens);
    const Seen seen = SeenFrom(camera, look, mass);
    EXPECT_NEAR(seen.ahead, lens.maxDistance, 1e-3f);
    EXPECT_NEAR(seen.across, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.upDown, 0.0f, 1e-4f);
}

// A lone unit: the view comes no nearer than its near limit and looks straight at it.
TEST(BattleFraming, ALoneUnitIsSeenFromTheNearLimit) {
    const game::FramingLens lens;
    const glm::quat look = Look(90, 40);
    const glm::vec3 unit{3.0f, 1.0f, -2.0f};
    const glm::vec3 camera = game::FramePoints(std::vector<glm::vec3>{unit}, look, lens);
    EXPECT_NEAR(glm::distance(camera, unit), lens.minDistance, 1e-3f);
    const Seen seen = SeenFrom(camera, look, unit);
    EXPECT_NEAR(seen.across, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.upDown, 0.0f, 1e-5f);
}

}  // namespace
