#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

using engine::render::TrailRenderer;

TEST(TrailRenderer, KeepsTheLastSecondsOfPathAndAgesOut) {
    constexpr float FRAME = 1.0f / 60.0f;
    engine::World world{engine::WorldConfig{}};
    engine::Entity* e = world.CreateEntity("Arrow");
    auto* trail = e->AddComponent<TrailRenderer>();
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

    // Standing still lays no new points: the head just follows.
    const size_t before = pts.size();
    world.RunFrames(5, FRAME);
    EXPECT_LE(trail->Points().size(), before);

    // Without emitting, everything is gone once `time` has passed.
    trail->emitting = false;
    world.RunFrames(31, FRAME);
    EXPECT_TRUE(trail->Points().empty());
}
