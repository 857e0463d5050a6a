// Costs of the scene layer at battle scale: building and tearing down armies of unit-shaped
// entity trees, and one frame over their components.
#include <benchmark/benchmark.h>

#include "UnitTree.h"
#include "engine/scene/World.h"

namespace {

// The component on every entity of a unit tree: a little work in each step.
class Limb : public engine::Component {
public:
    RAGTAG_COMPONENT(Limb)
    float phase = 0.0f;
    void OnPhysicsStep() override { phase += 0.02f; }
    void OnFrame() override { phase *= 0.999f; }
};

engine::Entity* MakeUnit(engine::World& world, int index) {
    return bench::MakeUnitTree<Limb>(world, "Unit " + std::to_string(index));
}

void BM_ArmyBuildAndDestroy(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::World world;
        std::vector<engine::Entity*> army;
        for (int i = 0; i < units; ++i) army.push_back(MakeUnit(world, i));
        for (engine::Entity* unit : army) world.Destroy(unit);
        world.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.LoadedScene().Entities().size());
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_ArmyBuildAndDestroy)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

void BM_FrameOverArmy(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < units; ++i) MakeUnit(world, i);
    world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) world.RunFrame(0.02f);  // one physics step and one frame
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_FrameOverArmy)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

void BM_WorldPoseOfMovedLimbs(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Entity*> roots;
    for (int i = 0; i < 800; ++i) roots.push_back(MakeUnit(world, i));
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        for (engine::Entity* root : roots) {
            root->SetLocalPosition({x, 0.0f, 0.0f});
            for (engine::Entity* child : root->Children()) benchmark::DoNotOptimize(child->WorldPosition());
        }
    }
}
BENCHMARK(BM_WorldPoseOfMovedLimbs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
