#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/FxGeometry.h"
#include "engine/render/LineVisual.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteVisual.h"
#include "engine/scene/World.h"

using namespace engine::render;

TEST(FxGeometry, BillboardsFaceTheCameraAndBlendBackToFront) {
    engine::World world{engine::WorldConfig{}};
    const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    for (float z : {0.0f, 20.0f, 5.0f}) {
        engine::Entity* e = world.CreateEntity("Sprite");
        e->SetLocalPosition({0, 0, z});
        auto* s = e->AddComponent<SpriteVisual>();
        s->size = {2.0f, 1.0f};
        s->color = {1, 1, 1, z / 20.0f};  // tells the sprites apart
        if (z == 5.0f) s->texture = "sprites/ring.png";
    }
    engine::Entity* line = world.CreateEntity("Rope");
    auto* l = line->AddComponent<LineVisual>();
    l->SetPositions({-1, 0, 30}, {1, 0, 30});
    l->width = 0.5f;
    auto* ps = world.CreateEntity("Sparks")->AddComponent<ParticleSystem>();
    ps->Stop(true);
    ps->Emit(7);

    const FxGeometry fx = BuildFxGeometry(world, view);
    EXPECT_EQ(fx.particles, 7);
    EXPECT_EQ(fx.additive.size(), 7u * 6u);
    ASSERT_EQ(fx.blended.size(), 4u * 6u);
    // The line (z 30) first, then the sprites from far to near.
    EXPECT_NEAR(fx.blended[0].position.z, 30.0f, 1e-4f);
    const float alphas[] = {1.0f, 0.25f, 0.0f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(fx.blended[static_cast<size_t>(6 + 6 * i)].color.a, alphas[i]);
    // The textured sprite (z 5) is named where it landed after sorting, and only it.
    ASSERT_EQ(fx.textured.size(), 1u);
    EXPECT_EQ(fx.textured[0].texture, "sprites/ring.png");
    EXPECT_EQ(fx.textured[0].firstVertex, 12u);
    EXPECT_FLOAT_EQ(fx.blended[12].uvShape.z, static_cast<float>(FxShape::Textured));
    // A sprite quad spans its size across the screen plane (x and y), not in depth.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (size_t v = 6; v < 12; ++v) {
        minX = std::min(minX, fx.blended[v].position.x);
        maxX = std::max(maxX, fx.blended[v].position.x);
        minY = std::min(minY, fx.blended[v].position.y);
        maxY = std::max(maxY, fx.blended[v].position.y);
        EXPECT_NEAR(fx.blended[v].position.z, 20.0f, 1e-4f);
    }
    EXPECT_NEAR(maxX - minX, 2.0f, 1e-4f);
    EXPECT_NEAR(maxY - minY, 1.0f, 1e-4f);
    // The line is a band of its width, across the view.
    EXPECT_NEAR(std::abs(fx.blended[1].position.y - fx.blended[0].position.y) +
                    std::abs(fx.blended[2].position.y - fx.blended[1].position.y),
                0.5f, 1e-4f);
}
