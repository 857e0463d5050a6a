/*
 * Checks how coroutines owned by a component are started, resumed and stopped by the world. A test
 * builds a Routine by calling a member of the component and hands it to StartRoutine, which runs
 * it up to its first wait; RunFrame then resumes it when the wait is over. The routines leave
 * traces in journals, counters or lists of times, and the tests compare those. Waits run on game
 * time, and a routine ends early when its owner is destroyed, deactivated or told to stop.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using engine::Component;
using engine::Entity;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::RoutineId;
using engine::WaitSeconds;
using engine::WaitUntil;
using engine::World;

namespace {

constexpr float FRAME = 1.0f / 60.0f;

// Spawns "enemies" one every `interval` seconds, the way a level lays out its army.
class Spawner : public Component {
public:
    RAGTAG_COMPONENT(Spawner)
    std::vector<double> spawnTimes;
    std::vector<uint64_t> spawnFrames;
    bool finished = false;

    // Waits before the first spawn as well, so spawn number i comes at (i + 1) * interval. The
    // time and frame are read after the wait, which records when the routine really woke.
    Routine SpawnAll(int count, float interval) {
        for (int i = 0; i < count; ++i) {
            co_await WaitSeconds{interval};
            spawnTimes.push_back(GetWorld().time.time);
            spawnFrames.push_back(GetWorld().time.frameCount);
        }
        finished = true;
    }

    Routine Steps(std::vector<std::string>* journal, std::string name) {
        journal->push_back(name + ".0");
        co_await NextFrame{};
        journal->push_back(name + ".1");
        co_await NextFrame{};
        journal->push_back(name + ".2");
    }

    // Filled in by the test with what StartRoutine returns. The first pass of StopsItself runs
    // before that return, so the id is still 0 then.
    RoutineId selfId = 0;
    int selfStopSteps = 0;
    Routine StopsItself() {
        for (;;) {
            ++selfStopSteps;
            // Waits for the second pass, when selfId is known. The routine is running while it is
            // stopped, so it still goes on to the wait below; the stop shows in its not being
            // resumed from there.
            if (selfStopSteps == 2) StopRoutine(selfId);
            co_await NextFrame{};
        }
    }

    Routine StartsAnother(std::vector<std::string>* journal) {
        journal->push_back("outer.0");
        // Runs Steps up to its first wait before returning, which puts "inner.0" between "outer.0"
        // and "outer.1".
        StartRoutine(Steps(journal, "inner"));
        journal->push_back("outer.1");
        co_await NextFrame{};
        journal->push_back("outer.2");
    }
};

}  // namespace

TEST(Routine, WaitsCountGameTimeAndResumeAtTheFrameEndTheyAreDue) {
    World world;
    auto* spawner = world.CreateEntity("level")->AddComponent<Spawner>();
    spawner->StartRoutine(spawner->SpawnAll(3, 0.05f));
    world.RunFor(0.5f, FRAME);
    // The expected numbers are 2, 5 and 8 because the frame count is still 0 during the first
    // frame: the third frame carries number 2, and three more frames pass between spawns.
    ASSERT_TRUE(spawner->finished);
    // 0.05 s is three frames at 60 fps; rounding never pushes a wake-up to the fourth.
    EXPECT_EQ(spawner->spawnFrames, (std::vector<uint64_t>{2, 5, 8}));
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(spawner->spawnTimes[i], 0.05 * static_cast<double>(i + 1), 1e-5);
}

TEST(Routine, WaitsStretchWithTheTimeScale) {
    World world;
    world.time.timeScale = 0.5f;
    auto* spawner = world.CreateEntity("level")->AddComponent<Spawner>();
    spawner->StartRoutine(spawner->SpawnAll(1, 0.05f));
    // Five frames at half speed make about 0.042 s of game time, the sixth makes 0.05 s.
    world.RunFrames(5, FRAME);
    EXPECT_TRUE(spawner->spawnTimes.empty());
    world.RunFrame(FRAME);
    EXPECT_EQ(spawner->spawnTimes.size(), 1u) << "six real frames make 0.05 s at half speed";
}

TEST(Routine, RunsAtOnceUntilTheFirstWaitThenOncePerFrame) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto* owner = world.CreateEntity("e")->AddComponent<Spawner>();
    owner->StartRoutine(owner->Steps(&journal, "a"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.0"}));
    world.RunFrame(FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.0", "a.1"}));
    // The first of these frames finishes the routine; the other two must leave the journal alone.
    world.RunFrames(3, FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.0", "a.1", "a.2"}));
}

TEST(Routine, StopsWithItsOwnerAndItsOwnersDeactivation) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto* destroyed = world.CreateEntity("destroyed")->AddComponent<Spawner>();
    auto* deactivated = world.CreateEntity("deactivated")->AddComponent<Spawner>();
    auto* bystander = world.CreateEntity("bystander")->AddComponent<Spawner>();
    destroyed->StartRoutine(destroyed->Steps(&journal, "d"));
    deactivated->StartRoutine(deactivated->Steps(&journal, "x"));
    bystander->StartRoutine(bystander->Steps(&journal, "b"));
    // The entity is not freed until the frame ends, but its routine must not resume in that frame
    // either, so "d.1" never appears.
    world.Destroy(&destroyed->GetEntity());
    deactivated->GetEntity().SetActivated(false);
    world.RunFrames(3, FRAME);
    // Activating the owner again does not revive its routine. The frames after this would show
    // "x.1" if it had merely been paused.
    deactivated->GetEntity().SetActivated(true);
    world.RunFrames(3, FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"d.0", "x.0", "b.0", "b.1", "b.2"}));
}

TEST(Routine, StopAllStopsOnlyThatOwnersRoutines) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto* a = world.CreateEntity("a")->AddComponent<Spawner>();
    auto* b = world.CreateEntity("b")->AddComponent<Spawner>();
    a->StartRoutine(a->Steps(&journal, "a1"));
    a->StartRoutine(a->Steps(&journal, "a2"));
    b->StartRoutine(b->Steps(&journal, "b"));
    // Both of a's routines have already written their first entry, so "a1.0" and "a2.0" stay in
    // the journal. Only the later entries are cut off.
    a->StopAllRoutines();
    world.RunFrames(3, FRAME);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1.0", "a2.0", "b.0", "b.1", "b.2"}));
}

TEST(Routine, MayStopItselfAndStartOthers) {
    World world;
    auto* owner = world.CreateEntity("e")->AddComponent<Spawner>();
    // The first pass happens inside this call, the second in the first frame, which stops the
    // routine. The remaining four frames must not raise the count to 3.
    owner->selfId = owner->StartRoutine(owner->StopsItself());
    world.RunFrames(5, FRAME);
    EXPECT_EQ(owner->selfStopSteps, 2);

    std::vector<std::string> journal;
    owner->StartRoutine(owner->StartsAnother(&journal));
    world.RunFrames(3, FRAME);
    // Both routines wait for the next frame. The outer one was started first and resumes first, so
    // "outer.2" comes before "inner.1"; the inner one needs a further frame to end.
    EXPECT_EQ(journal, (std::vector<std::string>{"outer.0", "inner.0", "outer.1", "outer.2", "inner.1", "inner.2"}));
}

TEST(Routine, WaitUntilChecksEveryFrame) {
    struct Gate : Component {
        RAGTAG_COMPONENT(Gate)
        bool open = false;
        int passed = 0;
        Routine Pass() {
            // The condition reads the member through this, so a change made by the test after the
            // routine has started is seen at the next check.
            co_await WaitUntil{[this] { return open; }};
            ++passed;
        }
    };
    World world;
    auto* gate = world.CreateEntity("gate")->AddComponent<Gate>();
    gate->StartRoutine(gate->Pass());
    world.RunFrames(3, FRAME);
    EXPECT_EQ(gate->passed, 0);
    gate->open = true;
    world.RunFrame(FRAME);
    EXPECT_EQ(gate->passed, 1);
}

TEST(Routine, IsRefusedOnAnInactiveOwner) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    auto* owner = world.CreateEntity("e")->AddComponent<Spawner>();
    owner->GetEntity().SetActivated(false);
    // A refused start returns 0, the value that stands for no routine. The empty journal also
    // shows that calling Steps runs none of its body; StartRoutine does that.
    EXPECT_EQ(owner->StartRoutine(owner->Steps(&journal, "a")), 0u);
    EXPECT_TRUE(journal.empty());
}
