/*
 * Keeps the navigation mesh of a world's loaded scene and the list of obstacles that cut it.
 * Rebuild collects the scene's static geometry, takes the tiles from the cache file or builds
 * them, and then places each listed obstacle in the new mesh. Between rebuilds, obstacle changes
 * go to the mesh as they happen, and PhysicsStep lets it work them off a few tiles at a time. An
 * obstacle's id belongs to the current mesh and is 0 while it has no place there, so the ids are
 * zeroed whenever the mesh goes.
 */
#include "engine/navigation/NavigationWorld.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavTileSet.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"

namespace engine {

namespace {

// An obstacle's cylinder starts this far under the floor, so the floor cells are inside it.
constexpr float OBSTACLE_SINK = 2.0f * nav::CELL_HEIGHT;

}  // namespace

NavigationWorld::NavigationWorld(World& world)
    : world(world), cacheFolder(world.CacheDir().empty() ? nav::DefaultCacheFolder() : world.CacheDir() / "navmesh") {}

NavigationWorld::~NavigationWorld() {
    // No obstacle may be left holding an id of the mesh that is destroyed with this object.
    for (NavObstacle* o : obstacles) o->id = 0;
}

void NavigationWorld::SceneLoaded(Scene&) { Rebuild(); }

void NavigationWorld::Rebuild() {
    const Scene& scene = world.LoadedScene();
    sceneName = scene.Name();
    // Clearing the old state first means that each early return below leaves no mesh and a source
    // of None.
    mesh.reset();
    source = MeshSource::None;
    noMeshReason.clear();
    for (NavObstacle* o : obstacles) o->id = 0;  // ids of the old mesh

    const nav::NavGeometry geometry = nav::CollectStaticGeometry(scene);
    if (geometry.Empty()) {
        // Only stored here: the warning waits until something asks for a path, while a failed
        // build further down is logged at once.
        noMeshReason = "it has no static colliders";
        return;
    }
    // Only a scene read from a file has bytes to key a cached mesh with.
    std::string fileBytes;
    const bool cached = scene.BuildIndex() >= 0 && !cacheFolder.empty() &&
                        nav::ReadFile(world.Scenes().FileOf(scene.BuildIndex()), fileBytes);
    // The key takes in the collected geometry as well as the scene's name and file bytes.
    const uint64_t key = cached ? nav::CacheKey(sceneName, fileBytes, geometry) : 0;
    const std::filesystem::path cacheFile = cached ? nav::CacheFile(cacheFolder, sceneName) : std::filesystem::path();

    nav::NavTileSet tiles;
    std::string error;
    if (cached) {
        switch (nav::ReadCache(cacheFile, key, tiles, error)) {
            case nav::CacheRead::Hit:
                // A hit only means the file was read; its tiles can still fail to make a mesh, and
                // then the build below takes over.
                mesh = nav::NavMesh::Create(tiles, error);
                if (mesh)
                    source = MeshSource::Cache;
                else
                    Log::Warning("navigation: cached mesh " + cacheFile.string() + " holds a damaged tile (" + error +
                                 "); building it again");
                break;
            case nav::CacheRead::Damaged:
                Log::Warning("navigation: cached mesh " + cacheFile.string() + " " + error + "; building it again");
                break;
            case nav::CacheRead::Missing:
            case nav::CacheRead::Stale:
                break;
        }
    }
    if (!mesh) {
        // The tiles must be built before Create can use them, and `error` holds the reason of
        // whichever of the two failed.
        if (!nav::BuildTileSet(geometry, tiles, error) || !(mesh = nav::NavMesh::Create(tiles, error))) {
            noMeshReason = error;
            ReportNoMesh();
            return;
        }
        source = MeshSource::Built;
        // A failed cache write costs only a warning, as the mesh in memory is already usable.
        if (cached && !nav::WriteCache(cacheFile, key, tiles, error))
            Log::Warning("navigation: scene \"" + sceneName + "\": mesh not cached: " + error);
    }
    for (NavObstacle* o : obstacles) Place(*o);
}

// The reason doubles as the "not yet reported" flag: it is cleared once logged, so later queries
// stay silent until Rebuild sets a new one.
void NavigationWorld::ReportNoMesh() {
    if (noMeshReason.empty()) return;
    Log::Warning("navigation: scene \"" + sceneName + "\" has no navigation mesh (" + noMeshReason + "); paths fail");
    noMeshReason.clear();
}

void NavigationWorld::PhysicsStep(float) {
    if (!mesh) return;
    for (NavObstacle* o : obstacles) {
        const glm::vec3 at = o->GetEntity().WorldPosition();
        const glm::vec3 moved = at - o->placedAt;
        // Squared lengths are compared: a move of 0.4 m gives 0.16, below 0.25, and the obstacle
        // stays; 0.6 m gives 0.36 and it is placed again. The distance counts from the last
        // placing, so slow drift adds up.
        if (o->id != 0 && glm::dot(moved, moved) > OBSTACLE_FOLLOW_DISTANCE * OBSTACLE_FOLLOW_DISTANCE) {
            mesh->RemoveObstacle(o->id);
            Place(*o);
        }
    }
    // Runs even when nothing moved, because Add and Remove also leave changes for the mesh to work
    // off.
    mesh->Update(TILE_REBUILDS_PER_STEP);
}

void NavigationWorld::Settle() {
    // Each round rebuilds up to 64 tiles; the cap only guards against a tile cache that never
    // reports done.
    for (int round = 0; mesh && round < 1000 && !mesh->UpToDate(); ++round) mesh->Update(64);
}

// PhysicsStep and Rebuild dereference every entry of the list, so a freed obstacle must not stay
// in it.
void NavigationWorld::ComponentFreed(Component& component) {
    if (auto* o = dynamic_cast<NavObstacle*>(&component)) std::erase(obstacles, o);
}

bool NavigationWorld::PlanPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners) {
    if (!mesh) {
        // The caller must not be left with the corners of an earlier path.
        corners.clear();
        ReportNoMesh();
        return false;
    }
    return mesh->FindPath(start, end, corners);
}

std::optional<glm::vec3> NavigationWorld::NearestPoint(const glm::vec3& point) {
    if (!mesh) {
        ReportNoMesh();
        return std::nullopt;
    }
    return mesh->NearestPoint(point);
}

void NavigationWorld::Add(NavObstacle& obstacle) {
    // A second entry would be placed again and overwrite the id, leaving the first cut with no id
    // to remove it by.
    if (std::find(obstacles.begin(), obstacles.end(), &obstacle) != obstacles.end()) return;
    obstacles.push_back(&obstacle);
    Place(obstacle);
}

void NavigationWorld::Remove(NavObstacle& obstacle) {
    std::erase(obstacles, &obstacle);
    if (mesh && obstacle.id != 0) mesh->RemoveObstacle(obstacle.id);
    obstacle.id = 0;
}

// Overwrites the id without removing an old cut, so callers must have removed it or be working
// with a fresh mesh.
void NavigationWorld::Place(NavObstacle& obstacle) {
    obstacle.placedAt = obstacle.GetEntity().WorldPosition();
    obstacle.id = 0;
    if (!mesh) return;
    glm::vec3 base = obstacle.placedAt;
    // The lower of entity and floor is the base: an entity at y = 1 over a floor at 0 with height
    // 2 gives a cylinder from just under 0 up to 2, since the sink is added to the height again.
    // With no floor near, the entity's own height is used.
    if (const std::optional<glm::vec3> floor = mesh->NearestPoint(base)) base.y = std::min(base.y, floor->y);
    base.y -= OBSTACLE_SINK;
    // Grown by the agent radius: the floor is where agents' centres go, so they keep their
    // radius away from the obstacle as they do from walls.
    obstacle.id = mesh->AddObstacle(base, std::max(obstacle.radius, 0.0f) + nav::AGENT_RADIUS,
                                    std::max(obstacle.height, 0.0f) + OBSTACLE_SINK);
}

NavigationWorld& AddNavigation(World& world) {
    if (NavigationWorld* existing = world.GetSystem<NavigationWorld>()) return *existing;
    NavigationWorld& navigation = *world.AddSystem(std::make_unique<NavigationWorld>(world));
    // There is no mesh yet, so Add only lists these obstacles; the Rebuild that follows places
    // them.
    for (NavObstacle* o : world.FindAllActive<NavObstacle>()) navigation.Add(*o);
    navigation.Rebuild();
    return navigation;
}

NavigationWorld* Navigation(World& world) { return world.GetSystem<NavigationWorld>(); }

}  // namespace engine
