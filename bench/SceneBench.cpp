// Costs of the scene layer at battle scale: building and tearing down armies of unit-shaped
// entity trees, and one frame over their components.
#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

// A unit-shaped tree: a root with a hip and a chain of ten limbs, a component on each.
class Limb : public engine::Component {
public:
    RAGTAG_COMPONENT(Limb)
    float phase = 0.0f;
    void OnPhysicsStep() override { phase += 0.02f; }
    void OnFrame() override { phase *= 0.999f; }
};

engine::Entity* MakeUnit(engine::World& world, int index) {
    engine::Entity* root = world.CreateEntity("Unit " + std::to_string(index));
    root->AddComponent<Limb>();
    engine::Entity* parent = root;
    for (int i = 0; i < 11; ++i) {
        engine::Entity* limb = world.CreateEntity("Limb", parent);
        limb->SetLocalPosition({0.0f, 0.3f, 0.0f});
        limb->AddComponent<Limb>();
        parent = i % 3 == 2 ? root : limb;
    }
    return root;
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
