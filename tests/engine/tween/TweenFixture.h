#pragma once

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

// A world without content, its tween system and one entity to animate. Frames are 1/8 s, a
// binary fraction, so times add up exactly and predictions can be exact.
class TweenTest : public testing::Test {
protected:
    static constexpr float FRAME = 0.125f;

    // Runs frames of FRAME until `seconds` of real time have passed.
    void Run(float seconds) { world.RunFor(seconds, FRAME); }

    engine::World world{engine::WorldConfig{}};
    engine::TweenSystem& tweens = engine::Tweens(world);
    engine::Entity* panel = world.CreateEntity("Panel");
};
