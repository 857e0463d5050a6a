// Costs of making copies of templates: a real unit body and a small projectile-shaped
// template, each copied into a world with physics, then destroyed at the end of a frame.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/GameSetup.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

#ifndef RAGTAG_CONTENT_DIR
#define RAGTAG_CONTENT_DIR "content"
#endif

namespace {

// A projectile as hits will spawn it: a body with a sphere collider, a mesh and a trail, and a
// small glow child.
constexpr const char* PROJECTILE = R"({"root": {"name": "Bolt", "layer": 8,
  "components": [
    {"type": "Body", "mass": 0.2, "continuousCollision": true},
    {"type": "SphereCollider", "radius": 0.1},
    {"type": "MeshRenderer", "mesh": "Sphere", "materials": [{"color": "#ffd040", "emission": [1, 0.8, 0.2]}]},
    {"type": "TrailRenderer", "time": 0.3, "width": 0.08, "color": "#ffe080"}],
  "children": [
    {"name": "Glow", "scale": [0.3, 0.3, 0.3],
     "components": [{"type": "MeshRenderer", "mesh": "Sphere", "materials": [{"color": "#fff0a0"}]}]}]}})";

// A world over the game's content with every component registered, with or without physics;
// the projectile fixture is written to a folder of its own.
class TemplateBench {
public:
    explicit TemplateBench(bool physics) {
        // Unit bodies look for their catalogue record when created; the bench has none.
        previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        fixtureDir = std::filesystem::temp_directory_path() / ("ragtag-template-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(fixtureDir);
        std::ofstream(fixtureDir / "Bolt.json") << PROJECTILE;

        engine::WorldConfig config;
        config.contentDir = RAGTAG_CONTENT_DIR;
        world = std::make_unique<engine::World>(config);
        app::RegisterAllComponents(world->Registry());
        if (physics) engine::AddPhysics(*world);
    }
    ~TemplateBench() {
        world.reset();
        std::filesystem::remove_all(fixtureDir);
        engine::Log::SetSink(std::move(previousSink));
    }

    std::shared_ptr<const engine::Template> Load(bool unit) {
        if (unit) return world->GetResources().Load("Units/Swordsman");
        return world->GetResources().LoadFile(fixtureDir / "Bolt.json").value;
    }

    std::unique_ptr<engine::World> world;

private:
    std::filesystem::path fixtureDir;
    engine::Log::Sink previousSink;
};

size_t CountEntities(const engine::Entity& e) {
    size_t n = 1;
    for (const engine::Entity* child : e.Children()) n += CountEntities(*child);
    return n;
}

// Copies made per batch; between batches, outside the timing, the copies are destroyed and a
// physics step lets the physics world drop what they left behind.
constexpr int BATCH = 64;

void Settle(engine::World& world) {
    world.RunFrame(0.02f);
    world.RunFrame(0.02f);
}

// Making copies alone (argument: 1 with physics), up to a batch of them alive at once.
void Instantiate(benchmark::State& state, bool unit) {
    TemplateBench bench(state.range(0) != 0);
    std::shared_ptr<const engine::Template> source = bench.Load(unit);
    if (!source) {
        state.SkipWithError("template did not load");
        return;
    }
    engine::World& world = *bench.world;
    std::vector<engine::Entity*> copies;
    size_t entities = 0;
    for (auto _ : state) {
        engine::Entity* copy = world.Instantiate(*source, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        benchmark::DoNotOptimize(copy);
        copies.push_back(copy);
        if (copies.size() == BATCH) {
            state.PauseTiming();
            entities = CountEntities(*copies.front());
            for (engine::Entity* e : copies) world.Destroy(e);
            Settle(world);
            copies.clear();
            state.ResumeTiming();
        }
    }
    state.counters["entities"] = static_cast<double>(entities);
}

// One copy made, destroyed and freed at the end of a frame with no time passing (argument: 1
// with physics).
void InstantiateAndDestroy(benchmark::State& state, bool unit) {
    TemplateBench bench(state.range(0) != 0);
    std::shared_ptr<const engine::Template> source = bench.Load(unit);
    if (!source) {
        state.SkipWithError("template did not load");
        return;
    }
    engine::World& world = *bench.world;
    int made = 0;
    for (auto _ : state) {
        engine::Entity* copy = world.Instantiate(*source, {0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        world.Destroy(copy);
        world.RunFrame(0.0f);
        if (++made % BATCH == 0) {
            state.PauseTiming();
            Settle(world);
            state.ResumeTiming();
        }
    }
}

void BM_InstantiateUnit(benchmark::State& state) { Instantiate(state, true); }
void BM_InstantiateProjectile(benchmark::State& state) { Instantiate(state, false); }
void BM_InstantiateAndDestroyUnit(benchmark::State& state) { InstantiateAndDestroy(state, true); }
void BM_InstantiateAndDestroyProjectile(benchmark::State& state) { InstantiateAndDestroy(state, false); }
BENCHMARK(BM_InstantiateUnit)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateProjectile)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateAndDestroyUnit)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantiateAndDestroyProjectile)->ArgName("physics")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
