// Navigation on real arenas: building a mesh cold and from the cache, and planning paths the
// way the unit controller does (every physics step, for every unit).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "AllocationCount.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavTileSet.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"
#include "game/RegisterGameComponents.h"

namespace {

namespace fs = std::filesystem;

// A world with the arena loaded and its cache in a folder of its own, removed afterwards.
struct ArenaWorld {
    fs::path cache;
    std::unique_ptr<engine::World> world;

    explicit ArenaWorld(const std::string& arena) {
        cache = fs::temp_directory_path() / ("ragtag-navbench-" + std::to_string(::getpid()));
        engine::WorldConfig config;
        config.contentDir = RAGTAG_CONTENT_DIR;
        config.cacheDir = cache;
        world = std::make_unique<engine::World>(config);
        game::RegisterGameComponents(world->Registry());
        engine::AddNavigation(*world);
        world->LoadScene(arena);
    }
    ~ArenaWorld() {
        world.reset();
        std::error_code ignored;
        fs::remove_all(cache, ignored);
    }
};

const char* ArenaName(int index) {
    static const std::string names[] = {"arena1", "arena2", "arena3", "arena4", "arena5",
                                        "arena6", "arena7", "arena8", "arena9"};
    return names[index - 1].c_str();
}

// From the scene's colliders to a mesh that answers queries, no cache involved.
void BM_NavMeshBuildCold(benchmark::State& state) {
    ArenaWorld arena(ArenaName(int(state.range(0))));
    const engine::Scene& scene = arena.world->LoadedScene();
    size_t layers = 0;
    for (auto _ : state) {
        const engine::nav::NavGeometry geometry = engine::nav::CollectStaticGeometry(scene);
        engine::nav::NavTileSet tiles;
        std::string error;
        if (!engine::nav::BuildTileSet(geometry, tiles, error)) state.SkipWithError(error.c_str());
        auto mesh = engine::nav::NavMesh::Create(tiles, error);
        if (!mesh) state.SkipWithError(error.c_str());
        layers = tiles.layers.size();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["layers"] = double(layers);
}
BENCHMARK(BM_NavMeshBuildCold)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

// A scene load that finds its mesh in the cache: read, check, make the polygons.
void BM_NavMeshFromCache(benchmark::State& state) {
    ArenaWorld arena(ArenaName(int(state.range(0))));
    engine::NavigationWorld& nav = *engine::Navigation(*arena.world);
    for (auto _ : state) {
        nav.Rebuild();
        if (nav.Source() != engine::NavigationWorld::MeshSource::Cache) state.SkipWithError("not read from the cache");
    }
}
BENCHMARK(BM_NavMeshFromCache)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

// 1000 PlanPath calls per iteration: 400 agents spread over the blue area, each planning to
// a point of the red area, as the controller does at 50 Hz; with the argument's number of
// corpse obstacles (radius 0.5) scattered over the middle of the field.
void BM_NavPlanPath1000(benchmark::State& state) {
    ArenaWorld arena("arena1");
    engine::World& world = *arena.world;
    const int corpses = int(state.range(0));
    for (int i = 0; i < corpses; ++i) {
        engine::Entity* e = world.CreateEntity("Corpse");
        e->SetWorldPosition(
            {-6.0f + 12.0f * float((i * 37) % 101) / 100.0f, 0.2f, -14.0f + 28.0f * float((i * 53) % 97) / 96.0f});
        e->AddComponent<engine::NavObstacle>();
    }
    engine::Navigation(world)->Settle();
    constexpr int AGENTS = 400;
    std::vector<engine::NavAgent*> agents;
    std::vector<glm::vec3> goals;
    for (int i = 0; i < AGENTS; ++i) {
        engine::Entity* e = world.CreateEntity("Agent");
        e->SetWorldPosition({-15.0f + 0.4f * float(i % 20), 1.0f, -10.0f + 1.0f * float(i / 20)});
        agents.push_back(e->AddComponent<engine::NavAgent>());
        goals.push_back({8.0f + 0.3f * float(i % 20), 1.0f, 12.0f - 1.2f * float(i / 20)});
    }
    int planned = 0;
    for (int i = 0; i < AGENTS; ++i) planned += agents[i]->PlanPath(goals[i]) ? 1 : 0;
    if (planned != AGENTS) state.SkipWithError("an agent found no path");
    size_t corners = 0;
    for (const engine::NavAgent* a : agents) corners += a->PathCorners().size();
    state.counters["corners/path"] = double(corners) / AGENTS;
    const int64_t before = bench_support::Allocations();
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(agents[i % AGENTS]->PlanPath(goals[i % AGENTS]));
    state.counters["allocs/1000"] = double(bench_support::Allocations() - before);
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(agents[i % AGENTS]->PlanPath(goals[i % AGENTS]));
}
BENCHMARK(BM_NavPlanPath1000)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
