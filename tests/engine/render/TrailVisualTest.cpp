#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FxGeometry.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/World.h"

using engine::render::TrailVisual;

TEST(TrailVisual, KeepsTheLastSecondsOfPathAndAgesOut) {
    constexpr float FRAME = 1.0f / 60.0f;
    engine::World world{engine::WorldConfig{}};
    engine::Entity* e = world.CreateEntity("Arrow");
    auto* trail = e->AddComponent<TrailVisual>();
    trail->time = 0.5f;
    trail->minDistance = 0.05f;

    // 6 m/s: 0.1 m a frame, so every frame lays a point; 0.5 s holds 30 frames of them.
    for (int i = 0; i < 90; ++i) {
        e->SetLocalPosition({0.1f * static_cast<float>(i), 0, 0});
        world.RunFrame(FRAME);
    }
    const auto& pts = trail->Points();
    EXPECT_NEAR(static_cast<int>(pts.size()), 31, 1);
    EXPECT_EQ(pts.back().position, e->WorldPosition());
    EXPECT_LE(pts.front().age, trail->time);
    EXPECT_NEAR(glm::distance(pts.front().position, pts.back().position), 0.1f * (pts.size() - 1), 1e-4f);

    // Standing still lays no new points (the old ones age out meanwhile): no point lands on
    // the head, every laid point stays minDistance from the next.
    world.RunFrames(5, FRAME);
    ASSERT_GE(pts.size(), 2u);
    for (size_t i = 1; i < pts.size(); ++i)
        EXPECT_GE(glm::distance(pts[i - 1].position, pts[i].position), trail->minDistance - 1e-5f) << i;

    // Without emitting, everything is gone once `time` has passed.
    trail->emitting = false;
    world.RunFrames(31, FRAME);
    EXPECT_TRUE(trail->Points().empty());
}

// The width of the drawn band at the trail's head: the last quad of the ribbon ends on the
// head's right and left edge.
float HeadWidth(const engine::World& world, const glm::vec3& eye) {
    const glm::mat4 view = glm::lookAt(eye, glm::vec3(eye.x, 0, 0), glm::vec3(0, 1, 0));
    const engine::render::FxGeometry fx = engine::render::BuildFxGeometry(world, view);
    if (fx.blended.size() < 6) return 0.0f;
    return glm::distance(fx.blended[fx.blended.size() - 2].position, fx.blended.back().position);
}

TEST(TrailVisual, HeadKeepsItsWidth) {
    constexpr float FRAME = 1.0f / 60.0f;
    const struct {
        const char* name;
        glm::vec3 finalStep;  // how the entity moves after its run along x
        int finalFrames;
    } cases[] = {
        {"stops", {0, 0, 0}, 3},
        {"heads straight at the camera", {0, 0, -0.1f}, 2},  // the tangent there points at the eye
    };
    for (const auto& c : cases) {
        engine::World world{engine::WorldConfig{}};
        engine::Entity* e = world.CreateEntity("Arrow");
        auto* trail = e->AddComponent<TrailVisual>();
        trail->width = 0.2f;
        trail->endWidth = 0.0f;
        trail->time = 1.0f;
        glm::vec3 p(0.0f);
        for (int i = 0; i < 10; ++i) {
            e->SetLocalPosition(p);
            world.RunFrame(FRAME);
            p.x += 0.1f;
        }
        p.x -= 0.1f;
        for (int i = 0; i < c.finalFrames; ++i) {
            p += c.finalStep;
            e->SetLocalPosition(p);
            world.RunFrame(FRAME);
        }
        // The eye looks down +z from where the last run ends, so a run towards -z comes at it.
        const glm::vec3 eye(p.x, 0, -10);
        EXPECT_NEAR(HeadWidth(world, eye), trail->width, 1e-4f) << c.name;
    }
}
