#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/World.h"

namespace engine {

class NavObstacle;
namespace nav {
class NavMesh;
}

// The navigation of one world: a mesh for the loaded scene, made from its static colliders
// when the scene loads (read from the cache folder when the scene file is unchanged), and the
// obstacles that cut it. Obstacle changes reach the mesh once per physics step. A scene
// without a mesh (no static geometry, a failed build) says so in one log line naming it, the
// first time something asks it for a path; paths then fail.
class NavigationWorld final : public WorldSystem {
public:
    // Where the mesh of the loaded scene came from.
    enum class MeshSource { None, Built, Cache };
    // Tile rebuilds for obstacle changes per physics step, at most.
    static constexpr int TILE_REBUILDS_PER_STEP = 8;
    // An enabled obstacle whose entity moved this far (metres) is put where it is now.
    static constexpr float OBSTACLE_FOLLOW_DISTANCE = 0.5f;

    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    void PhysicsStep(float dt) override;
    void SceneLoaded(Scene& scene) override;
    void ComponentFreed(Component& component) override;

    // Builds the loaded scene's mesh again from its colliders as they are now (for scenes
    // made in code; a scene read from a file goes through the cache).
    void Rebuild();
    MeshSource Source() const { return source; }
    // The mesh of the loaded scene, or nullptr.
    nav::NavMesh* Mesh() const { return mesh.get(); }
    // The folder cached meshes go to (empty: none are kept).
    const std::filesystem::path& CacheFolder() const { return cacheFolder; }
    // Applies every queued obstacle change now, however many tiles that takes (tests, tools).
    void Settle();

    // A path between two world points (see nav::NavMesh::FindPath); false without a mesh.
    bool PlanPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners);
    // The nearest floor point, or none (no mesh, nothing near).
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point);

    // Called by NavObstacle as it is enabled and disabled.
    void Add(NavObstacle& obstacle);
    void Remove(NavObstacle& obstacle);

private:
    void Place(NavObstacle& obstacle);
    // Says once per scene why there is no mesh, when something asks for one.
    void ReportNoMesh();

    World& world;
    std::filesystem::path cacheFolder;
    std::unique_ptr<nav::NavMesh> mesh;
    MeshSource source = MeshSource::None;
    std::string sceneName;
    std::string noMeshReason;             // why the loaded scene has no mesh, until reported
    std::vector<NavObstacle*> obstacles;  // enabled on active entities
};

// Adds navigation to the world (once; later calls return the same one) and builds the mesh of
// the loaded scene. The cache folder is the world's configured cache folder + "navmesh", else
// nav::DefaultCacheFolder().
NavigationWorld& AddNavigation(World& world);
// The world's navigation, or nullptr when none was added.
NavigationWorld* Navigation(World& world);

}  // namespace engine
