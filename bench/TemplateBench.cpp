// Costs of making copies of templates: a real unit body and a small projectile-shaped
// template, copied into a world with or without physics, and destroyed at the end of a frame.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/RegisterGameComponents.h"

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
    {"type": "MeshVisual", "mesh": "Sphere", "materials": [{"color": "#ffd040", "emission": [1, 0.8, 0.2]}]},
    {"type": "TrailVisual", "time": 0.3, "width": 0.08, "color": "#ffe080"}],
  "children": [
    {"name": "Glow", "scale": [0.3, 0.3, 0.3],
     "components": [{"type": "MeshVisual", "mesh": "Sphere", "materials": [{"color": "#fff0a0"}]}]}]}})";

// A world over the game's content with every component registered, with physics when the
// benchmark's argument is 1, and the template to copy (the projectile fixture is written to a
// folder of its own). Without a template the benchmark is skipped with the reason.
class TemplateBench {
public:
    TemplateBench(benchmark::State& state, bool unit) {
        // Unit bodies look for their catalogue record when created; the bench has none.
        previousSink = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        fixtureDir = std::filesystem::temp_directory_path() / ("ragtag-template-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(fixtureDir);
        std::ofstream(fixtureDir / "Bolt.json") << PROJECTILE;

        engine::WorldConfig config;
        config.contentDir = RAGTAG_CONTENT_DIR;
        world = std::make_unique<engine::World>(config);
        game::RegisterGameComponents(world->Registry());
        if (state.range(0) != 0) engine::AddPhysics(*world);
        source = unit ? world->GetResources().Load("Units/Swordsman")
                      : world->GetResources().LoadFile(fixtureDir / "Bolt.json").value;
        if (!source) state.SkipWithError("template did not load");
    }
    ~TemplateBench() {
        world.reset();
        std::filesystem::remove_all(fixtureDir);
        engine::Log::SetSink(std::move(previousSink));
    }

    // Copy number `i` of a batch, set up and running, on a row of its own 3 m from the others
    // (so the untimed physics steps between batches stay cheap).
    engine::Entity* Spawn(int i) {
        return world->Instantiate(*source, {3.0f * static_cast<float>(i), 1.0f, 0.0f},
                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

    std::unique_ptr<engine::World> world;
    std::shared_ptr<const engine::Template> source;

private:
    std::filesystem::path fixtureDir;
    engine::Log::Sink previousSink;
};

size_t CountEntities(const engine::Entity& e) {
    size_t n = 1;
    for (const engine::Entity* child : e.Children()) n += CountEntities(*child);
    return n;
}

// Each iteration times a batch of copies and reports the time of one; between batches,
// untimed, the copies are destroyed and a physics step lets the physics world drop what they
// left behind.
constexpr int BATCH = 64;
using Clock = std::chrono::steady_clock;

void Settle(engine::World& world) {
    world.RunFrame(0.02f);
    world.RunFrame(0.02f);
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Making copies alone, a batch of them alive at once.
void Instantiate(benchmark::State& state, bool unit) {
    TemplateBench bench(state, unit);
    if (!bench.source) return;
    engine::World& world = *bench.world;
    std::vector<engine::Entity*> copies;
    size_t entities = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) copies.push_back(bench.Spawn(i));
        state.SetIterationTime(SecondsSince(start) / BATCH);
        entities = CountEntities(*copies.front());
        for (engine::Entity* e : copies) world.Destroy(e);
        Settle(world);
        copies.clear();
    }
    state.counters["entities"] = static_cast<double>(entities);
}

// One copy made, destroyed and freed at the end of a frame with no time passing.
void InstantiateAndDestroy(benchmark::State& state, bool unit) {
    TemplateBench bench(state, unit);
    if (!bench.source) return;
    engine::World& world = *bench.world;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < BATCH; ++i) {
            world.Destroy(bench.Spawn(i));
            world.RunFrame(0.0f);
        }
        state.SetIterationTime(SecondsSince(start) / BATCH);
        Settle(world);
    }
}

void BM_InstantiateUnit(benchmark::State& state) { Instantiate(state, true); }
void BM_InstantiateProjectile(benchmark::State& state) { Instantiate(state, false); }
void BM_InstantiateAndDestroyUnit(benchmark::State& state) { InstantiateAndDestroy(state, true); }
void BM_InstantiateAndDestroyProjectile(benchmark::State& state) { InstantiateAndDestroy(state, false); }
// Argument "physics": 1 adds the physics world, so bodies and colliders join it.
#define RAGTAG_TEMPLATE_BENCH(name) \
    BENCHMARK(name)->ArgName("physics")->Arg(0)->Arg(1)->UseManualTime()->Iterations(150)->Unit(benchmark::kMicrosecond)
RAGTAG_TEMPLATE_BENCH(BM_InstantiateUnit);
RAGTAG_TEMPLATE_BENCH(BM_InstantiateProjectile);
RAGTAG_TEMPLATE_BENCH(BM_InstantiateAndDestroyUnit);
RAGTAG_TEMPLATE_BENCH(BM_InstantiateAndDestroyProjectile);

}  // namespace
