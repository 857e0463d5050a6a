#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace testing_support {

// A world without content, frames of 0.02 s, and the tween system in place.
class PresentationTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;

    PresentationTest() { engine::Tweens(world); }

    void RunSeconds(float seconds) { world.RunFor(seconds, FRAME); }

    engine::World world{engine::WorldConfig{}};
};

}  // namespace testing_support
