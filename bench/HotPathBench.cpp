// Per-frame costs that must not grow with the number of components: the searches the renderer
// and the UI make every frame, the UI layout of one frame, and tearing down an army whose
// components have routines running.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "UnitTree.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace {

class Filler : public engine::Component {
public:
    RAGTAG_COMPONENT(Filler)
};
// Stand-ins for the camera (made before the crowd), the light and the canvases (made after it)
// and a component the scene does not have (a missing environment).
class EarlyMarker : public engine::Component {
public:
    RAGTAG_COMPONENT(EarlyMarker)
};
class LateMarker : public engine::Component {
public:
    RAGTAG_COMPONENT(LateMarker)
};
class SeveralMarker : public engine::Component {
public:
    RAGTAG_COMPONENT(SeveralMarker)
};
class AbsentMarker : public engine::Component {
public:
    RAGTAG_COMPONENT(AbsentMarker)
};

// The searches one drawn frame makes (camera, environment, light, canvases) among `range(0)`
// other components.
void BM_FrameSearches(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    engine::World world;
    world.CreateEntity("View")->AddComponent<EarlyMarker>();
    for (int i = 0; i < crowd; ++i) world.CreateEntity("Filler")->AddComponent<Filler>();
    world.CreateEntity("Light")->AddComponent<LateMarker>();
    for (int i = 0; i < 3; ++i) world.CreateEntity("Canvas")->AddComponent<SeveralMarker>();
    world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.FindActive<EarlyMarker>());
        benchmark::DoNotOptimize(world.FindActive<AbsentMarker>());
        benchmark::DoNotOptimize(world.FindActive<LateMarker>());
        benchmark::DoNotOptimize(world.FindAllActive<SeveralMarker>().size());
    }
}
BENCHMARK(BM_FrameSearches)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A component that runs a routine that waits a while and loops (on every entity of a unit).
class Pulse : public engine::Component {
public:
    RAGTAG_COMPONENT(Pulse)
    int beats = 0;
    void OnStart() override { StartRoutine(Beat()); }
    engine::Routine Beat() {
        for (;;) {
            ++beats;
            co_await engine::WaitSeconds{0.5f};
        }
    }
};

// Builds an army, runs a frame so every routine is waiting, then destroys the army.
void BM_ArmyDestroyWithRoutines(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        engine::World world;
        std::vector<engine::Entity*> army;
        for (int i = 0; i < units; ++i) army.push_back(bench::MakeUnitTree<Pulse>(world, "Unit"));
        world.RunFrame(1.0f / 60.0f);
        for (engine::Entity* unit : army) world.Destroy(unit);
        world.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(world.LoadedScene().Entities().size());
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_ArmyDestroyWithRoutines)->Arg(200)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond);

// Asks in every frame step whether the pointer is over the UI, as the battle's placement does.
class PointerAsker : public engine::Component {
public:
    RAGTAG_COMPONENT(PointerAsker)
    engine::ui::UiEventSystem* events = nullptr;
    bool over = false;
    void OnFrame() override { over = events->IsPointerOverElement(); }
};

// One frame of a battle screen of `range(0)` rects: the placement's pointer question, the
// event system's step and the layout the renderer draws.
void BM_UiFrame(benchmark::State& state) {
    const int rects = static_cast<int>(state.range(0));
    engine::World world;
    auto* events = world.AddSystem(std::make_unique<engine::ui::UiEventSystem>(world));
    world.input.screenSize = {1280.0f, 720.0f};
    world.input.pointer = {640.0f, 360.0f};
    world.input.pointerPresent = true;
    engine::Entity* canvas = world.CreateEntity("Canvas");
    canvas->AddComponent<engine::ui::UiCanvas>();
    for (int i = 0; i < rects; ++i) {
        engine::Entity* panel = world.CreateEntity("Panel " + std::to_string(i), canvas);
        auto* rect = panel->AddComponent<engine::ui::UiRect>();
        rect->anchorOffset = {static_cast<float>(i % 20) * 90.0f - 900.0f, static_cast<float>(i / 20) * 60.0f};
        rect->size = {80.0f, 50.0f};
        panel->AddComponent<engine::ui::UiImage>();
    }
    world.CreateEntity("Placement")->AddComponent<PointerAsker>()->events = events;
    world.RunFrame(1.0f / 60.0f);
    for (auto _ : state) {
        world.RunFrame(1.0f / 60.0f);
        benchmark::DoNotOptimize(events->FrameLayout(world.input.screenSize).Nodes().size());  // the draw
    }
}
BENCHMARK(BM_UiFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
