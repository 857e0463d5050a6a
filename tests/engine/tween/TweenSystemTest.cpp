#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/EulerAngles.h"
#include "engine/tween/TweenSystem.h"
#include "tests/engine/tween/TweenFixture.h"

using engine::EaseType;
using engine::Entity;
using engine::Tween;
using engine::TweenSystem;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// Every entity property: linear midpoint halfway, the exact target at the end, the completion
// after the last step and not before.
TEST_F(TweenTest, PropertyTweensReachTheirTargetsExactly) {
    struct Case {
        std::string name;
        std::function<void(Entity&)> setUp;
        std::function<Tween(TweenSystem&, Entity&)> start;
        std::function<glm::vec3(const Entity&)> read;
        glm::vec3 from;
        glm::vec3 to;
    };
    const auto local = [](const Entity& e) { return e.LocalPosition(); };
    const auto worldPosition = [](const Entity& e) { return e.WorldPosition(); };
    const auto worldEuler = [](const Entity& e) { return engine::EulerDegreesFromQuat(e.WorldRotation()); };
    const std::vector<Case> cases = {
        {"local y",
         [](Entity& e) {
             e.SetLocalPosition({1, 2, 3});
         },
         [](TweenSystem& t, Entity& e) { return t.MoveLocalY(e, -6, 1); },
         local,
         {1, 2, 3},
         {1, -6, 3}},
        {"local",
         [](Entity& e) {
             e.SetLocalPosition({1, 2, 3});
         },
         [](TweenSystem& t, Entity& e) {
             return t.MoveLocal(e, {5, -2, 7}, 1);
         },
         local,
         {1, 2, 3},
         {5, -2, 7}},
        // The parent sits at (5, 0, 0) and is scaled by 2, so world and local differ.
        {"world",
         [](Entity& e) {
             e.SetLocalPosition({1, 1, 1});
         },
         [](TweenSystem& t, Entity& e) {
             return t.MoveWorld(e, {9, -3, 4}, 1);
         },
         worldPosition,
         {7, 2, 2},
         {9, -3, 4}},
        {"world y",
         [](Entity& e) {
             e.SetLocalPosition({1, 1, 1});
         },
         [](TweenSystem& t, Entity& e) { return t.MoveWorldY(e, -4, 1); },
         worldPosition,
         {7, 2, 2},
         {7, -4, 2}},
        {"scale",
         [](Entity& e) {
             e.SetLocalScale({1, 1, 1});
         },
         [](TweenSystem& t, Entity& e) {
             return t.ScaleTo(e, {0, 0.5f, 3}, 1);
         },
         [](const Entity& e) { return e.LocalScale(); },
         {1, 1, 1},
         {0, 0.5f, 3}},
        {"euler",
         [](Entity& e) {
             e.SetWorldRotation(engine::QuatFromEulerDegrees({10, 20, 30}));
         },
         [](TweenSystem& t, Entity& e) {
             return t.RotateTo(e, {40, -60, 10}, 1);
         },
         worldEuler,
         {10, 20, 30},
         {40, -60, 10}},
        {"about y",
         [](Entity& e) {
             e.SetWorldRotation(engine::QuatFromEulerDegrees({10, 20, 30}));
         },
         [](TweenSystem& t, Entity& e) { return t.RotateYTo(e, 100, 1); },
         worldEuler,
         {10, 20, 30},
         {10, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity* parent = world.CreateEntity("Parent");
        parent->SetLocalPosition({5, 0, 0});
        parent->SetLocalScale({2, 2, 2});
        Entity* e = world.CreateEntity("Moved", parent);
        c.setUp(*e);
        int completions = 0;
        c.start(tweens, *e).SetOnComplete([&] {
            ++completions;
            // The last step has put the value on the target before the completion runs.
            ExpectNear(c.read(*e), c.to);
        });
        Run(0.5f);
        ExpectNear(c.read(*e), glm::mix(c.from, c.to, 0.5f), 1e-3f);
        Run(0.5f - FRAME);
        EXPECT_EQ(completions, 0);
        Run(FRAME);
        EXPECT_EQ(completions, 1);
        ExpectNear(c.read(*e), c.to);
        EXPECT_FALSE(tweens.IsTweening(*e));
        Run(1);
        EXPECT_EQ(completions, 1);
        world.Destroy(parent);
    }
}

TEST_F(TweenTest, LinearTargetsAreExactAndEasingFollowsItsCurve) {
    Entity* other = world.CreateEntity("Other");
    tweens.MoveLocalY(*panel, 10, 1);
    tweens.MoveLocalY(*other, 10, 1).SetEase(EaseType::easeOutQuad);
    for (int frame = 1; frame <= 8; ++frame) {
        world.RunFrame(FRAME);
        const float t = frame * FRAME;
        EXPECT_NEAR(panel->LocalPosition().y, 10 * t, 1e-5f) << "t = " << t;
        EXPECT_NEAR(other->LocalPosition().y, 10 * (1 - (1 - t) * (1 - t)), 1e-5f) << "t = " << t;
    }
    EXPECT_EQ(panel->LocalPosition().y, 10.0f);
    EXPECT_EQ(other->LocalPosition().y, 10.0f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    tweens.MoveLocalY(*panel, 10, 1).SetDelay(0.5f);
    Run(0.25f);
    // The delay leaves the value alone, and a change made meanwhile becomes the start.
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);
    panel->SetLocalPosition({0, 4, 0});
    Run(0.25f);
    EXPECT_EQ(panel->LocalPosition().y, 4.0f);
    Run(0.5f);
    EXPECT_NEAR(panel->LocalPosition().y, 7.0f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(panel->LocalPosition().y, 10.0f);
}

TEST_F(TweenTest, DelayLeftOverInAFrameCountsTowardsTheRun) {
    // 0.3 s of delay ends 0.075 s into the third frame; that rest already moves the value.
    tweens.MoveLocalY(*panel, 10, 1).SetDelay(0.3f);
    world.RunFrames(3, FRAME);
    EXPECT_NEAR(panel->LocalPosition().y, 10 * (3 * FRAME - 0.3f), 1e-4f);
}

TEST_F(TweenTest, ZeroDurationFinishesOnItsFirstUpdateAndLaterTweensStartFromIt) {
    int done = 0;
    // A jump to 50, then a slide back to 0 made in the same call: the slide reads 50.
    tweens.MoveLocalY(*panel, 50, 0).SetOnComplete([&] { ++done; });
    tweens.MoveLocalY(*panel, 0, 1);
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);  // nothing happens before the first update
    world.RunFrame(FRAME);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(panel->LocalPosition().y, 50 * (1 - FRAME), 1e-4f);
    Run(1);
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, CompletionActionsMayChainCancelAndEndThemselves) {
    Entity* other = world.CreateEntity("Other");
    std::vector<std::string> log;
    const Tween victim = tweens.MoveLocalY(*other, 10, 1).SetOnComplete([&] { log.push_back("victim"); });
    Tween first = tweens.ScaleTo(*panel, {2, 2, 2}, 0.5f);
    const int firstId = first.Id();
    first.SetOnComplete([&, firstId] {
        log.push_back("first");
        tweens.Cancel(firstId, true);        // already ending: no second run
        tweens.CancelOwnedBy(*panel, true);  // nothing else of the panel runs
        tweens.Cancel(victim.Id(), false);   // a tween later in this update
        tweens.ScaleTo(*panel, {1, 1, 1}, 0.5f).SetOnComplete([&] { log.push_back("chained"); });
    });
    Run(0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    const float otherY = other->LocalPosition().y;
    EXPECT_NEAR(otherY, 5.0f, 1e-4f);
    // The chained tween was made during the update, so its 0.5 s start with the next frame.
    Run(0.5f - FRAME);
    EXPECT_EQ(log.size(), 1u);
    Run(FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "chained"}));
    EXPECT_EQ(panel->LocalScale(), glm::vec3(1));
    EXPECT_EQ(other->LocalPosition().y, otherY);  // the cancelled tween stays where it was
}

TEST_F(TweenTest, StepActionMayCancelItsOwnTween) {
    // Cancelled from inside its own last step, which would otherwise complete it.
    int steps = 0;
    int completions = 0;
    int id = engine::NO_TWEEN;
    id = tweens
             .ValueFloat(nullptr, 0, 1, 1,
                         [&](float v) {
                             ++steps;
                             if (v == 1.0f) tweens.Cancel(id, false);
                         })
             .SetOnComplete([&] { ++completions; })
             .Id();
    Run(2);
    EXPECT_EQ(steps, 8);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.IsTweening(id));
}

TEST_F(TweenTest, CancellingWithAndWithoutCompletion) {
    for (const bool runCompletion : {false, true}) {
        SCOPED_TRACE(runCompletion ? "with completion" : "without completion");
        Entity* e = world.CreateEntity("Cancelled");
        Entity* bystander = world.CreateEntity("Bystander");
        int completions = 0;
        int bystanderCompletions = 0;
        tweens.MoveLocalY(*e, 10, 1).SetOnComplete([&] { ++completions; });
        tweens.ScaleTo(*e, {3, 3, 3}, 1).SetDelay(2).SetOnComplete([&] { ++completions; });
        tweens.DelayedCall(e, 5, [&] { ++completions; });
        tweens.MoveLocalY(*bystander, 10, 1).SetOnComplete([&] { ++bystanderCompletions; });
        Run(0.5f);
        tweens.CancelOwnedBy(*e, runCompletion);
        EXPECT_EQ(completions, runCompletion ? 3 : 0);
        EXPECT_FALSE(tweens.IsTweening(*e));
        // The value stays where the cancelled tween left it, even when its completion ran.
        EXPECT_NEAR(e->LocalPosition().y, 5.0f, 1e-4f);
        Run(6);
        EXPECT_NEAR(e->LocalPosition().y, 5.0f, 1e-4f);
        EXPECT_EQ(e->LocalScale(), glm::vec3(1));
        EXPECT_EQ(completions, runCompletion ? 3 : 0);
        EXPECT_EQ(bystanderCompletions, 1);
    }
}

TEST_F(TweenTest, CompletionsRunByACancelMayStartNewTweensOfTheSameOwner) {
    tweens.MoveLocalY(*panel, 10, 1).SetOnComplete([&] { tweens.ScaleTo(*panel, {2, 2, 2}, 0.5f); });
    tweens.CancelOwnedBy(*panel, true);
    EXPECT_TRUE(tweens.IsTweening(*panel));
    Run(0.5f);
    EXPECT_EQ(panel->LocalScale(), glm::vec3(2));
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, CancelByIdTouchesOnlyThatTween) {
    int completions = 0;
    const Tween a = tweens.MoveLocalY(*panel, 10, 1).SetOnComplete([&] { ++completions; });
    const Tween b = tweens.ScaleTo(*panel, {2, 2, 2}, 1).SetOnComplete([&] { completions += 10; });
    tweens.Cancel(a.Id(), true);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    // Ended, unknown and absent ids are ignored.
    tweens.Cancel(a.Id(), true);
    tweens.Cancel(engine::NO_TWEEN, true);
    tweens.Cancel(123456, true);
    EXPECT_EQ(completions, 1);
    Run(1);
    EXPECT_EQ(completions, 11);
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);
    tweens.Cancel(b.Id(), true);  // finished: its completion does not run again
    EXPECT_EQ(completions, 11);
}

TEST_F(TweenTest, DelayedCallsWithAndWithoutOwner) {
    std::vector<std::string> calls;
    Entity* owner = world.CreateEntity("Owner");
    Entity* doomed = world.CreateEntity("Doomed");
    tweens.DelayedCall(nullptr, 0.5f, [&] { calls.push_back("free"); });
    tweens.DelayedCall(owner, 0.5f, [&] { calls.push_back("owned"); });
    tweens.DelayedCall(panel, 0.5f, [&] { calls.push_back("panel"); });
    tweens.DelayedCall(doomed, 0.5f, [&] { calls.push_back("doomed"); });
    const Tween byId = tweens.DelayedCall(nullptr, 0.5f, [&] { calls.push_back("by id"); });
    // Cancelling entities' tweens never reaches a call without owner.
    tweens.CancelOwnedBy(*owner);
    tweens.CancelOwnedBy(*panel, false);
    tweens.Cancel(byId.Id());
    world.Destroy(doomed);
    Run(0.5f - FRAME);
    EXPECT_TRUE(calls.empty());
    Run(FRAME);
    EXPECT_EQ(calls, std::vector<std::string>{"free"});
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, DestroyedOwnerEndsItsTweensSilently) {
    int steps = 0;
    int completions = 0;
    Entity* child = world.CreateEntity("Child", panel);
    tweens.MoveLocal(*child, {1, 2, 3}, 1).SetOnComplete([&] { ++completions; });
    tweens.ValueFloat(panel, 0, 1, 1, [&](float) { ++steps; }).SetOnComplete([&] { ++completions; });
    tweens.ValueFloat(nullptr, 0, 1, 1, [&](float) {}).SetOnComplete([&] { completions += 100; });
    Run(0.25f);
    EXPECT_EQ(steps, 2);
    world.Destroy(panel);  // the child goes with it
    Run(1);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 100);
    EXPECT_EQ(tweens.Count(), 0);
}

namespace {
// A component whose members a tween's actions use: its lambdas capture `this`, so once it is
// freed they would write into freed memory. The tally lives outside it.
class Listener : public engine::Component {
public:
    RAGTAG_COMPONENT(Listener)
    int* tally = nullptr;
    void Count(int amount) { *tally += amount; }
};
}  // namespace

// A component destroyed while its tweens wait or run (its entity lives on): none of their
// step or completion actions runs again, whichever way the tween would have ended, while
// tweens that are not bound to it go on.
TEST_F(TweenTest, ActionsBoundToADestroyedComponentNeverRun) {
    struct Case {
        const char* name;
        // Runs before the bound tweens are made (so its tweens update and complete first).
        std::function<void(Listener&)> before;
        // Runs a quarter of the way through the bound tweens; `moved` is one of their ids.
        std::function<void(Listener&, int moved)> atQuarter;
        int tally;  // what the bound actions add up to in the end
    };
    const auto nothing = [](Listener&) {};
    const auto later = [](Listener&, int) {};
    const Case destructions[] = {
        {"between frames, mid-run", nothing, [this](Listener& l, int) { world.Destroy(&l); }, 2},
        {"by an earlier tween's completion in the update they end in (its last step is skipped too)",
         [this](Listener& l) { tweens.DelayedCall(nullptr, 1, [this, &l] { world.Destroy(&l); }); }, later, 7},
        {"then cancelled with completion, by owner and by id", nothing,
         [this](Listener& l, int moved) {
             world.Destroy(&l);
             tweens.Cancel(moved, true);
             tweens.CancelOwnedBy(*panel, true);
         },
         2},
        {"by a completion run earlier in the same cancel",
         [this](Listener& l) { tweens.DelayedCall(panel, 5, [this, &l] { world.Destroy(&l); }); },
         [this](Listener&, int) { tweens.CancelOwnedBy(*panel, true); }, 2},
        {"and freed before the end", nothing,
         [this](Listener& l, int moved) {
             world.Destroy(&l);
             Run(FRAME);  // freed: a callback now would touch freed memory
             tweens.Cancel(moved, true);
         },
         2},
    };
    for (const Case& c : destructions) {
        SCOPED_TRACE(c.name);
        int tally = 0;
        Entity* holder = world.CreateEntity("Holder");
        auto* listener = holder->AddComponent<Listener>();
        listener->tally = &tally;
        c.before(*listener);
        int unbound = 0;
        const int moved = tweens.MoveLocal(*panel, {1, 0, 0}, 1)
                              .SetOnComplete([listener] { listener->Count(1000); })
                              .SetCallbackOwner(*listener)
                              .Id();
        tweens.ValueFloat(panel, 0, 1, 1, [listener](float) { listener->Count(1); })
            .SetOnComplete([listener] { listener->Count(1000); })
            .SetCallbackOwner(*listener);
        tweens.DelayedCall(panel, 1, [listener] { listener->Count(1000); }).SetCallbackOwner(*listener);
        tweens.DelayedCall(nullptr, 1, [&unbound] { ++unbound; });
        Run(0.25f);
        EXPECT_EQ(tally, 2) << "two steps of 1/8 s";
        c.atQuarter(*listener, moved);
        Run(2);
        EXPECT_EQ(tally, c.tally) << "steps up to the destruction, no completion";
        EXPECT_EQ(unbound, 1) << "an action bound to nobody still runs";
        EXPECT_EQ(tweens.Count(), 0);
        world.Destroy(holder);
        Run(FRAME);
    }
}

// Bound to a component that lives, a tween behaves as an unbound one.
TEST_F(TweenTest, ActionsBoundToALivingComponentRun) {
    int tally = 0;
    auto* listener = world.CreateEntity("Holder")->AddComponent<Listener>();
    listener->tally = &tally;
    tweens.ValueFloat(panel, 0, 1, 1, [listener](float) { listener->Count(1); })
        .SetOnComplete([listener] { listener->Count(1000); })
        .SetCallbackOwner(*listener);
    const int cancelled =
        tweens.DelayedCall(nullptr, 5, [listener] { listener->Count(100); }).SetCallbackOwner(*listener).Id();
    tweens.Cancel(cancelled, true);
    Run(1);
    EXPECT_EQ(tally, 8 + 1000 + 100) << "eight steps of 1/8 s, the completion, the cancelled call's completion";
}

TEST_F(TweenTest, PingPongCountsRoundTripsAndRestsOnTheStartSide) {
    int completions = 0;
    tweens.MoveLocalY(*panel, 1, 1).SetPingPong(2).SetOnComplete([&] {
        ++completions;
        EXPECT_EQ(panel->LocalPosition().y, 0.0f);
    });
    // Two round trips: up in the 1st and 3rd second, down in the 2nd and 4th.
    const float expected[] = {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f};
    for (const float y : expected) {
        EXPECT_EQ(completions, 0);
        Run(0.5f);
        EXPECT_NEAR(panel->LocalPosition().y, y, 1e-5f);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens.IsTweening(*panel));
}

TEST_F(TweenTest, PingPongBackLegPlaysTheForwardLegBackwards) {
    tweens.MoveLocalY(*panel, 1, 1).SetEase(EaseType::easeOutQuad).SetPingPong();
    Run(0.25f);
    EXPECT_NEAR(panel->LocalPosition().y, 1 - 0.75f * 0.75f, 1e-5f);
    Run(1);  // a quarter into the back leg: the value of three quarters into the forward leg
    EXPECT_NEAR(panel->LocalPosition().y, 1 - 0.25f * 0.25f, 1e-5f);
}

TEST_F(TweenTest, EndlessPingPongNeverCompletesAndZeroMeansASingleRun) {
    int endlessCompletions = 0;
    int singleCompletions = 0;
    Entity* single = world.CreateEntity("Single");
    tweens.MoveLocalY(*panel, 1, 0.5f).SetPingPong(-1).SetOnComplete([&] { ++endlessCompletions; });
    tweens.MoveLocalY(*single, 1, 0.5f).SetPingPong(0).SetOnComplete([&] { ++singleCompletions; });
    for (int leg = 1; leg <= 200; ++leg) {
        Run(0.5f);
        ASSERT_NEAR(panel->LocalPosition().y, leg % 2 == 1 ? 1.0f : 0.0f, 1e-4f) << "leg " << leg;
    }
    EXPECT_EQ(endlessCompletions, 0);
    EXPECT_TRUE(tweens.IsTweening(*panel));
    EXPECT_EQ(singleCompletions, 1);
    EXPECT_EQ(single->LocalPosition().y, 1.0f);
}

TEST_F(TweenTest, PingPongLegsShorterThanAFrame) {
    // Legs of 1/32 s: each 1/8 s frame passes four legs (two round trips).
    int completions = 0;
    tweens.MoveLocalY(*panel, 1, FRAME / 4).SetPingPong(5).SetOnComplete([&] { ++completions; });
    world.RunFrames(2, FRAME);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(panel->LocalPosition().y, 0.0f, 1e-4f);
    world.RunFrame(FRAME);  // the fifth trip ends inside this frame
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(panel->LocalPosition().y, 0.0f);
}

TEST_F(TweenTest, IdsAreUniqueAndNeverReused) {
    std::set<int> seen;
    for (int round = 0; round < 3; ++round) {
        std::vector<Tween> made = {
            tweens.MoveLocalY(*panel, 1, 0.1f),
            tweens.ScaleTo(*panel, {2, 2, 2}, 0),
            tweens.ValueFloat(nullptr, 0, 1, 0.1f, nullptr),
            tweens.ValueColor(panel, {0, 0, 0, 0}, {1, 1, 1, 1}, 0.1f, nullptr),
            tweens.DelayedCall(nullptr, 0.1f, nullptr),
        };
        for (const Tween& t : made) {
            EXPECT_NE(t.Id(), engine::NO_TWEEN);
            EXPECT_TRUE(seen.insert(t.Id()).second) << "id " << t.Id() << " given twice";
        }
        Run(0.25f);  // all of them end before the next round
        EXPECT_EQ(tweens.Count(), 0);
    }
    // A default handle is none; its setters do nothing.
    Tween none;
    EXPECT_EQ(none.Id(), engine::NO_TWEEN);
    EXPECT_FALSE(none.SetEase(EaseType::easeOutQuad).SetDelay(1).SetPingPong(2).IsRunning());
}

TEST_F(TweenTest, TimeScaleZeroHoldsGameTimeTweensOnly) {
    Entity* realTime = world.CreateEntity("RealTime");
    tweens.MoveLocalY(*panel, 10, 1);
    tweens.MoveLocalY(*realTime, 10, 1).SetRealTime();
    Run(0.25f);
    world.time.timeScale = 0;
    Run(0.5f);
    EXPECT_NEAR(panel->LocalPosition().y, 2.5f, 1e-5f);
    EXPECT_NEAR(realTime->LocalPosition().y, 7.5f, 1e-5f);
    world.time.timeScale = 0.5f;
    Run(0.5f);
    EXPECT_NEAR(panel->LocalPosition().y, 5.0f, 1e-5f);
    EXPECT_EQ(realTime->LocalPosition().y, 10.0f);
}

TEST_F(TweenTest, ValueTweensHandEachStepAndEndOnTheirTarget) {
    std::vector<float> floats;
    glm::vec3 vector{0};
    glm::vec4 colour{0};
    int completions = 0;
    tweens.ValueFloat(nullptr, 2, 6, 0.5f, [&](float v) { floats.push_back(v); }).SetOnComplete([&] {
        ++completions;
        EXPECT_EQ(floats.back(), 6.0f);
    });
    tweens.ValueVec3(panel, {1, 2, 3}, {-1, 0, 9}, 0.5f, [&](const glm::vec3& v) { vector = v; });
    tweens.ValueColor(panel, {1, 0, 0, 1}, {0, 0, 1, 0}, 0.5f, [&](const glm::vec4& v) { colour = v; })
        .SetEase(EaseType::easeInQuad);
    Run(0.25f);
    EXPECT_NEAR(vector.x, 0.0f, 1e-5f);
    EXPECT_NEAR(vector.z, 6.0f, 1e-5f);
    EXPECT_NEAR(colour.r, 0.75f, 1e-5f);
    EXPECT_NEAR(colour.a, 0.75f, 1e-5f);
    Run(0.25f);
    EXPECT_EQ(floats, (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(vector, glm::vec3(-1, 0, 9));
    EXPECT_EQ(colour, glm::vec4(0, 0, 1, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, OwnedValueTweenIsATimerThatCancellingItsOwnerStops) {
    // A do-nothing value tween used as a timer ends with its owner's other tweens.
    int restores = 0;
    tweens.ScaleTo(*panel, {0.75f, 0.75f, 0.75f}, 0.1f);
    tweens.ValueFloat(panel, 0, 0.2f, 0.2f, nullptr).SetOnComplete([&] { ++restores; });
    tweens.CancelOwnedBy(*panel);
    Run(1);
    EXPECT_EQ(restores, 0);
    EXPECT_EQ(panel->LocalScale(), glm::vec3(1));
}

TEST_F(TweenTest, OwnCurveReplacesTheEase) {
    tweens.MoveLocalY(*panel, 8, 1).SetCurve([](float t) { return t * t * t; });
    Run(0.5f);
    EXPECT_NEAR(panel->LocalPosition().y, 1.0f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(panel->LocalPosition().y, 8.0f);
}

TEST_F(TweenTest, DelayCannotBeChangedOnceStarted) {
    Tween tween = tweens.MoveLocalY(*panel, 10, 1);
    Run(0.5f);
    tween.SetDelay(5);
    Run(0.5f);
    EXPECT_EQ(panel->LocalPosition().y, 10.0f);
}
