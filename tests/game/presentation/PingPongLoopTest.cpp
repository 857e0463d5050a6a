#include "game/presentation/PingPongLoop.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PresentationFixture.h"
#include "engine/scene/Entity.h"

namespace {

using game::PingPongLoop;
using game::TweenLoopTypeEnum;
using game::TweenLoopValueSlotEnum;
using game::TweenLoopValueSourceEnum;

class PingPongLoopTest : public testing_support::PresentationTest {
protected:
    // A loop configured before it is created (as content does), on a fresh entity.
    PingPongLoop* MakeLoop(auto configure) {
        // The scope stays open while configure runs, so the loop starts with these settings and
        // not with its defaults.
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Pulse");
        auto* loop = e->AddComponent<PingPongLoop>();
        configure(*loop);
        return loop;
    }
    // The smallest and largest scale x seen over `seconds`.
    std::pair<float, float> ScaleRange(engine::Entity& e, float seconds) {
        float lo = 1e9f, hi = -1e9f;
        for (float t = 0.0f; t < seconds; t += FRAME) {
            world.RunFrame(FRAME);
            lo = std::min(lo, e.LocalScale().x);
            hi = std::max(hi, e.LocalScale().x);
        }
        return {lo, hi};
    }
};

TEST_F(PingPongLoopTest, DefaultsDoNotMove) {
    PingPongLoop* loop = MakeLoop([](PingPongLoop& l) { l.GetEntity().SetLocalPosition({1.0f, 2.0f, 3.0f}); });
    RunSeconds(1.5f);
    EXPECT_EQ(loop->GetEntity().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(PingPongLoopTest, ScaleLoopPulsesBetweenStartAndOffset) {
    PingPongLoop* loop = MakeLoop([](PingPongLoop& l) {
        l._animationType = TweenLoopTypeEnum::LocalScale;
        l._valueTo = {0.1f, 0.1f, 0.1f, 0.0f};
    });
    // The start was not configured; it was read from the entity's own scale of 1. The target is an
    // offset from it, 1 + 0.1 = 1.1.
    EXPECT_EQ(loop->_valueFrom, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // One leg a second: out at 1 s, back at 2 s, out again at 3 s.
    const float expected[] = {1.1f, 1.0f, 1.1f};
    for (float e : expected) {
        RunSeconds(1.0f);
        EXPECT_NEAR(loop->GetEntity().LocalScale().x, e, 0.01f);
    }
    EXPECT_TRUE(engine::Tweens(world).IsTweening(loop->_animationTween));
}

TEST_F(PingPongLoopTest, ReEnablingRestartsFromCurrentOrFromCustomStart) {
    for (auto source : {TweenLoopValueSourceEnum::Object, TweenLoopValueSourceEnum::CustomValue}) {
        PingPongLoop* loop = MakeLoop([source](PingPongLoop& l) {
            l._animationType = TweenLoopTypeEnum::LocalMovement;
            l._valueFromValueType = source;
            l._valueFrom = {0.0f, 0.0f, 0.0f, 0.0f};
            l._valueTo = {10.0f, 0.0f, 0.0f, 0.0f};
        });
        engine::Entity& e = loop->GetEntity();
        RunSeconds(0.5f);
        // Half a second is inside the first one-second leg, so the entity is between its start and
        // the target. This value is the expected start when the source is the object.
        const float midway = e.LocalPosition().x;
        ASSERT_GT(midway, 1.0f);
        e.SetActivated(false);
        EXPECT_FLOAT_EQ(e.LocalPosition().x, midway);  // left where the tween left it
        e.SetActivated(true);
        // The new loop runs back and forth between where it starts and the target 10.
        const float start = source == TweenLoopValueSourceEnum::CustomValue ? 0.0f : midway;
        EXPECT_FLOAT_EQ(e.LocalPosition().x, start);
        // One leg later the entity is at 10 for both sources. Restarting from the middle does not
        // push the target further: a start at 3 still ends at 10, not at 13.
        RunSeconds(1.0f);
        EXPECT_NEAR(e.LocalPosition().x, 10.0f, 0.05f);
        float lowest = 10.0f;
        // 60 frames of 0.02 s are 1.2 s, enough for the full leg back, so the lowest value seen is
        // the start of the new loop.
        for (int frame = 0; frame < 60; ++frame) {
            world.RunFrame(FRAME);
            lowest = std::min(lowest, e.LocalPosition().x);
        }
        EXPECT_NEAR(lowest, start, 0.05f);
        // The old entity is removed before the next source is tried, with one frame for the
        // removal to take effect.
        world.Destroy(&e);
        world.RunFrame(FRAME);
    }
}

TEST_F(PingPongLoopTest, DisablingDuringTheFinalMoveStopsItAndItsEvent) {
    PingPongLoop* loop = MakeLoop([](PingPongLoop& l) {
        l._animationType = TweenLoopTypeEnum::LocalScale;
        l._valueTo = {0.5f, 0.5f, 0.5f, 0.0f};
        l._valueFinal = {2.0f, 2.0f, 2.0f, 0.0f};
    });
    int arrived = 0;
    const engine::Subscription held = loop->onAnimateToFinalComplete.Subscribe([&] { ++arrived; });

    loop->AnimateToFinal();
    RunSeconds(0.5f);
    loop->SetEnabled(false);
    const float stopped = loop->GetEntity().LocalScale().x;
    RunSeconds(1.0f);
    EXPECT_EQ(arrived, 0);
    EXPECT_FLOAT_EQ(loop->GetEntity().LocalScale().x, stopped);
    EXPECT_EQ(loop->_animationTween, engine::NO_TWEEN);
    EXPECT_EQ(loop->_tweenFinalDelayCall, engine::NO_TWEEN);

    loop->SetEnabled(true);  // loops again
    loop->AnimateToFinal();
    RunSeconds(1.1f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(loop->GetEntity().LocalScale().x, 2.0f);
    EXPECT_EQ(loop->_tweenFinalDelayCall, engine::NO_TWEEN);
}

TEST_F(PingPongLoopTest, StopLoopAppliesTheChosenSlot) {
    PingPongLoop* loop = MakeLoop([](PingPongLoop& l) {
        l._animationType = TweenLoopTypeEnum::LocalMovement;
        // Selects the start value as the one to apply on stopping, which here is the entity's
        // original position of zero.
        l._finalValueUsedType = TweenLoopValueSlotEnum::ValueFrom;
        l._valueTo = {0.0f, 4.0f, 0.0f, 0.0f};
    });
    RunSeconds(0.4f);
    ASSERT_GT(loop->GetEntity().LocalPosition().y, 0.5f);
    loop->StopLoop();
    EXPECT_EQ(loop->GetEntity().LocalPosition(), glm::vec3(0.0f));
    // Still at zero after more frames, so the loop was ended and not merely moved back once.
    RunSeconds(0.4f);
    EXPECT_EQ(loop->GetEntity().LocalPosition(), glm::vec3(0.0f));
}

}  // namespace
