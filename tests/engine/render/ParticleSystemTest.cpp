#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"

using engine::render::ParticleBurst;
using engine::render::ParticleSystem;

namespace {
constexpr float FRAME = 1.0f / 60.0f;

// A headless world with one particle system: no renderer exists, the system simulates anyway.
struct ParticleFixture {
    engine::World world{engine::WorldConfig{}};
    engine::Entity* entity = world.CreateEntity("Effect");
    ParticleSystem* ps = entity->AddComponent<ParticleSystem>();

    ParticleFixture() {
        ps->Stop(true);
        ps->rate = 0.0f;
        ps->lifetime = 100.0f;
        ps->lifetimeSpread = 0.0f;
    }
    void Frames(int n) { world.RunFrames(n, FRAME); }
};
}  // namespace

TEST(ParticleSystem, EmitsItsBurstsAndRatePerCycle) {
    const struct {
        const char* name;
        bool looping;
        int frames;
        int expected;
        int maxParticles;
        bool stillEmitting;
    } cases[] = {
        // one 1 s cycle (61 frames: sixty 1/60 s steps sum to a hair under 1 s): bursts 10 + 5,
        // rate 50 per second
        {"one cycle", false, 61, 65, 1000, false},
        {"a one-shot stays done", false, 150, 65, 1000, false},
        // 2.25 s looping: bursts at 0, 1, 2 and at 0.5, 1.5; rate 112.5
        {"looping", true, 135, 30 + 10 + 112, 1000, true},
        {"capped", true, 135, 40, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleFixture f;
        f.ps->duration = 1.0f;
        f.ps->looping = c.looping;
        f.ps->rate = 50.0f;
        f.ps->maxParticles = c.maxParticles;
        f.ps->bursts = {ParticleBurst{0.0f, 10}, ParticleBurst{0.5f, 5}};
        f.ps->Play();
        EXPECT_EQ(f.ps->Particles().size(), 10u) << "the bursts at 0 come out on Play";
        f.Frames(c.frames);
        // The rate part may be one short of the exact product from rounding of the frame sum.
        EXPECT_NEAR(static_cast<int>(f.ps->Particles().size()), c.expected, 1);
        EXPECT_EQ(f.ps->IsEmitting(), c.stillEmitting);
        EXPECT_TRUE(f.ps->IsPlaying());
    }
}

TEST(ParticleSystem, ParticlesLiveTheirLifetimeThenThePlayEnds) {
    ParticleFixture f;
    f.ps->duration = 0.1f;
    f.ps->lifetime = 0.5f;
    f.ps->bursts = {ParticleBurst{0.0f, 8}};
    f.ps->Play();
    f.Frames(29);  // 0.483 s old
    EXPECT_EQ(f.ps->Particles().size(), 8u);
    EXPECT_FALSE(f.ps->IsEmitting());
    EXPECT_TRUE(f.ps->IsPlaying());
    f.Frames(2);  // 0.517 s old
    EXPECT_TRUE(f.ps->Particles().empty());
    EXPECT_FALSE(f.ps->IsPlaying());
}

TEST(ParticleSystem, ParticlesFallUnderGravity) {
    ParticleFixture f;
    f.entity->SetLocalPosition({1, 2, 3});
    f.ps->coneAngle = 0.0f;  // straight up the entity's +Y
    f.ps->startSpeed = 3.0f;
    f.ps->startSpeedSpread = 0.0f;
    f.ps->gravity = 9.81f;
    f.ps->Emit(1);
    const int n = 30;
    f.Frames(n);
    ASSERT_EQ(f.ps->Particles().size(), 1u);
    const auto& p = f.ps->Particles()[0];
    // Velocity first, then position, each frame: y = v t - g dt^2 n (n + 1) / 2.
    const float t = n * FRAME;
    const float expected = 2.0f + 3.0f * t - 9.81f * FRAME * FRAME * n * (n + 1) / 2.0f;
    EXPECT_NEAR(p.position.y, expected, 1e-3f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, 3.0f - 9.81f * t, 1e-3f);
    EXPECT_NEAR(p.age, t, 1e-4f);
}

TEST(ParticleSystem, StopAndDeactivation) {
    ParticleFixture f;
    f.ps->duration = 5.0f;
    f.ps->rate = 60.0f;
    f.ps->Play();
    f.Frames(30);
    const size_t out = f.ps->Particles().size();
    EXPECT_NEAR(static_cast<int>(out), 30, 1);
    f.ps->Stop();  // no new ones; those out stay
    f.Frames(30);
    EXPECT_EQ(f.ps->Particles().size(), out);
    EXPECT_TRUE(f.ps->IsPlaying());

    // Activating the entity plays again; deactivating clears.
    f.entity->SetActivated(false);
    EXPECT_FALSE(f.ps->IsPlaying());
    f.entity->SetActivated(true);
    EXPECT_TRUE(f.ps->IsEmitting());
    f.ps->Stop(true);
    EXPECT_FALSE(f.ps->IsPlaying());
}
