// The battle's target queries over armies of N living units: each is one pass over a copy of
// one army, asked by units at most once a second (nearest) or when a target dies.
#include <benchmark/benchmark.h>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/battle/BattleSystem.h"
#include "game/units/Movement.h"

namespace {

struct Armies {
    explicit Armies(int perSide) {
        engine::AddPhysics(world);
        battle = world.CreateEntity("BattleSystem")->AddComponent<game::BattleSystem>();
        world.RunFrame(engine::Time::FIXED_STEP);  // its start-up clears the armies; fill them after
        for (int i = 0; i < 2 * perSide; ++i) {
            engine::Entity* root = world.CreateEntity("Unit");
            engine::Entity* hip = world.CreateEntity("Hip", root);
            const float side = i < perSide ? -1.0f : 1.0f;
            hip->SetWorldPosition({side * (2.0f + float(i % 10)), 1.0f, float(i / 10 % 20) - 10.0f});
            auto* body = hip->AddComponent<engine::Body>();
            body->kinematic = true;
            auto* unit = root->AddComponent<game::Movement>();
            unit->hip = body;
            unit->realHealth = 100.0f;
            unit->SetHealth(float(i % 100));
            (i < perSide ? battle->Team1Stats() : battle->Team2Stats()).emplace_back(unit);
        }
        asker = battle->Team1Stats().front().Get();
    }
    engine::World world{engine::WorldConfig{}};
    game::BattleSystem* battle = nullptr;
    game::Movement* asker = nullptr;
};

void BM_ClosestTarget(benchmark::State& state) {
    Armies armies(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(armies.battle->GetClosestTarget(armies.asker, game::Teams::Team1));
}
void BM_ClosestFriend(benchmark::State& state) {
    Armies armies(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(armies.battle->GetClosestTarget(armies.asker, game::Teams::Team1, true));
}
void BM_AllTargets(benchmark::State& state) {
    Armies armies(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(armies.battle->GetAllTarget(game::Teams::Team1));
}
BENCHMARK(BM_ClosestTarget)->Arg(100)->Arg(400);
BENCHMARK(BM_ClosestFriend)->Arg(100)->Arg(400);
BENCHMARK(BM_AllTargets)->Arg(100)->Arg(400);

}  // namespace
