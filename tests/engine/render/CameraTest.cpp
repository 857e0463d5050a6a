#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using engine::render::Camera;

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    // An out-of-range field of view is clamped alike for the projection and for screen rays.
    const struct { float verticalFov, effective; } cases[] = {{50.0f, 50.0f}, {200.0f, 179.0f}, {0.0f, 1.0f}};
    for (const auto& c : cases) {
        engine::World world{engine::WorldConfig{}};
        engine::Entity* e = world.CreateEntity("Camera");
        e->SetLocalPosition({2, 5, -10});
        e->SetLocalEulerDegrees({20, 30, 0});
        auto* cam = e->AddComponent<Camera>();
        cam->verticalFov = c.verticalFov;
        const glm::vec2 screen(1280, 720);
        SCOPED_TRACE(c.verticalFov);
        EXPECT_FLOAT_EQ(cam->ClampedVerticalFov(), c.effective);

        // Straight ahead is the middle of the screen.
        const glm::vec3 ahead = cam->WorldToScreen(e->WorldPosition() + e->Forward() * 7.0f, screen);
        EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
        EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
        EXPECT_NEAR(ahead.z, 7.0f, 1e-3f);

        // The top edge of the screen is half the field of view above the view axis.
        const glm::vec3 top = cam->ScreenToWorld({640, 0}, screen, 1.0f) - e->WorldPosition();
        EXPECT_NEAR(glm::degrees(std::acos(glm::dot(glm::normalize(top), e->Forward()))), c.effective * 0.5f, 1e-2f);
        EXPECT_GT(glm::dot(top, e->Up()), 0.0f);

        for (const glm::vec2 pixel : {glm::vec2(10, 20), glm::vec2(1000, 700), glm::vec2(640, 360)}) {
            const glm::vec3 back = cam->WorldToScreen(cam->ScreenToWorld(pixel, screen, 12.0f), screen);
            EXPECT_NEAR(back.x, pixel.x, 0.05f);
            EXPECT_NEAR(back.y, pixel.y, 0.05f);
        }
    }
}
