// Real units fighting on a real arena, N a side: the time of one frame with all game logic
// (one physics step a frame) and of the physics step alone, and the process's peak memory.
// The peak is the whole process's high-water mark, so the cases run smallest first.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "support/Skirmish.h"
#include "support/TempContent.h"

namespace {

const std::vector<std::string> MELEE = {"Swordsman", "Peasant", "Pirate", "Recruit", "Cyborg", "Goblin"};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_Fight(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    testing_support::TempFolder data;
    testing_support::Skirmish fight(RAGTAG_CONTENT_DIR, data.Path(), "arena2");
    if (!fight.Ready()) {
        state.SkipWithError("arena2 did not load");
        return;
    }
    for (int i = 0; i < perSide; ++i) {
        const std::string& type = MELEE[static_cast<size_t>(i) % MELEE.size()];
        fight.Place(game::Teams::Team1, type, 1);
        fight.Place(game::Teams::Team2, type, 1);
    }
    fight.Start();
    fight.Run(4.0f);  // the armies meet: what is measured is the melee, not the approach
    engine::PhysicsWorld& physics = engine::AddPhysics(fight.World());
    double physicsSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        fight.Frame();
        physicsSeconds += physics.GetStats().lastStepSeconds;
        ++frames;
    }
    state.counters["physics_ms"] = frames ? physicsSeconds * 1000.0 / frames : 0.0;
    state.counters["alive"] = fight.Living(game::Teams::Team1) + fight.Living(game::Teams::Team2);
    state.counters["peak_MB"] = PeakMegabytes();
}

BENCHMARK(BM_Fight)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
