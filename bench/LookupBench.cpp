// Lookups game code makes per unit and per physics step, which must not grow with the scene:
// a service, the running battle (none in a menu or a unit test world), and an event raised
// to a few handlers.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/World.h"
#include "game/RegisterGameComponents.h"
#include "game/core/Database.h"
#include "game/units/Battlefield.h"

namespace {

class Filler : public engine::Component {
public:
    RAGTAG_COMPONENT(Filler)
};

// A game world with `crowd` other components and the database made.
void Crowd(engine::World& world, int crowd) {
    game::RegisterGameComponents(world.Registry());
    for (int i = 0; i < crowd; ++i) world.CreateEntity("Filler")->AddComponent<Filler>();
    game::Database::Ensure();
    world.RunFrame(1.0f / 60.0f);
}

void BM_ServiceLookup(benchmark::State& state) {
    engine::World world;
    Crowd(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::Database::Instance());
}
BENCHMARK(BM_ServiceLookup)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

void BM_BattlefieldOutsideABattle(benchmark::State& state) {
    engine::World world;
    Crowd(world, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::Battlefield::Current());
}
BENCHMARK(BM_BattlefieldOutsideABattle)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// An event raised to `range(0)` handlers, as a button's click or a unit's death is.
void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    std::vector<engine::Event<int>::Subscription> held;
    for (int i = 0; i < state.range(0); ++i) held.push_back(event.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) event.Raise(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(4)->Arg(32)->Unit(benchmark::kNanosecond);

}  // namespace
