#include "tools/iconbake/Framing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace iconbake {
namespace {

struct FitCase {
    std::string name;
    float azimuth, elevation;  // degrees
    float fov, aspect;
    FrameLimits limits;
    glm::vec3 extent;  // half size of the point cloud
};

// The fitted eye, put on the renderer's own camera, must show every point inside the limits,
// with the tighter direction touching both of its limits and the other centred between its
// own: projected by engine::render::Camera, so the fit and the renderer agree on which way
// is screen right and up.
TEST(FramingTest, FitEyeKeepsEveryPointInsideTheLimitsAndTouchesTheTighterPair) {
    const FitCase cases[] = {
        {"tall figure, square icon", 35.0f, 12.0f, 20.0f, 1.0f, {0.8f, 0.8f, 0.82f, 0.86f}, {0.3f, 1.1f, 0.4f}},
        {"wide load, portrait limits", 35.0f, 10.0f, 20.0f, 1.0f, {0.82f, 0.82f, 1.0f, 0.84f}, {1.6f, 0.4f, 0.3f}},
        {"wide picture from the left, looking down",
         -50.0f,
         30.0f,
         35.0f,
         1.6f,
         {0.7f, 0.9f, 0.6f, 1.0f},
         {0.5f, 0.5f, 0.5f}},
    };
    std::mt19937 random(7);
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        FrameContent content;
        for (int i = 0; i < 200; ++i)
            content.across.push_back(glm::vec3(unit(random), unit(random), unit(random)) * c.extent +
                                     glm::vec3(2.0f, 1.0f, -3.0f));
        content.upright = content.across;
        const glm::vec3 forward = ViewForward(c.azimuth, c.elevation);
        const glm::vec3 eye = FitEye(content, forward, c.fov, c.aspect, c.limits);

        engine::World world{engine::WorldConfig{}};
        engine::Entity* e = world.CreateEntity("Camera");
        e->SetWorldPose(eye, LookAlong(forward));
        auto* camera = e->AddComponent<engine::render::Camera>();
        camera->verticalFov = c.fov;
        ASSERT_NEAR(glm::dot(e->Forward(), forward), 1.0f, 1e-5f) << "LookAlong turns +Z onto forward";

        const glm::vec2 screen(1000.0f * c.aspect, 1000.0f);
        float left = 0, right = 0, bottom = 0, top = 0;  // how far each way, in half-picture units
        for (const glm::vec3& p : content.across) {
            const glm::vec3 s = camera->WorldToScreen(p, screen);
            ASSERT_GT(s.z, 0.0f) << "every point in front of the camera";
            const float x = s.x / screen.x * 2.0f - 1.0f, y = 1.0f - s.y / screen.y * 2.0f;
            left = std::max(left, -x);
            right = std::max(right, x);
            bottom = std::max(bottom, -y);
            top = std::max(top, y);
        }
        constexpr float TOLERANCE = 2e-3f;
        EXPECT_LE(left, c.limits.left + TOLERANCE);
        EXPECT_LE(right, c.limits.right + TOLERANCE);
        EXPECT_LE(bottom, c.limits.bottom + TOLERANCE);
        EXPECT_LE(top, c.limits.top + TOLERANCE);
        const bool acrossTouches =
            std::abs(left - c.limits.left) < TOLERANCE && std::abs(right - c.limits.right) < TOLERANCE;
        const bool uprightTouches =
            std::abs(bottom - c.limits.bottom) < TOLERANCE && std::abs(top - c.limits.top) < TOLERANCE;
        EXPECT_TRUE(acrossTouches || uprightTouches)
            << "left " << left << " right " << right << " bottom " << bottom << " top " << top;
        // The looser direction has equal room on both sides (in view-plane terms: the slack of
        // each side, relative to its limit, is the same; at equal limits, equal reach).
        if (!acrossTouches && c.limits.left == c.limits.right) {
            EXPECT_NEAR(left, right, 0.02f);
        }
        if (!uprightTouches && c.limits.bottom == c.limits.top) {
            EXPECT_NEAR(bottom, top, 0.02f);
        }
    }
}

TEST(FramingTest, ViewForwardLooksBackAtTheOriginFromTheGivenSide) {
    // From the front (+X) and to the +Z side, above: looking toward -X, -Z and down.
    const glm::vec3 f = ViewForward(35.0f, 12.0f);
    EXPECT_NEAR(glm::length(f), 1.0f, 1e-6f);
    EXPECT_LT(f.x, 0.0f);
    EXPECT_LT(f.z, 0.0f);
    EXPECT_NEAR(f.y, -std::sin(glm::radians(12.0f)), 1e-6f);
    EXPECT_NEAR(std::atan2(-f.z, -f.x), glm::radians(35.0f), 1e-5f);
}

}  // namespace
}  // namespace iconbake
