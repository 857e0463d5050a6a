#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::nav {

struct NavTileSet;

// A running navigation mesh over Detour: the tiles of a NavTileSet turned into polygons, one
// path query shared by every caller, and cylinder obstacles that cut the floor. Obstacle
// changes are queued and reach the polygons in Update. Single-threaded.
class NavMesh {
public:
    // Identifies an obstacle of this mesh; 0 is none.
    using ObstacleId = unsigned;

    // nullptr with the reason in `error` when the tiles are malformed or too many.
    static std::unique_ptr<NavMesh> Create(const NavTileSet& tiles, std::string& error);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The straight path from start to end, both snapped to the nearest floor within a box of
    // SNAP_EXTENTS around them: corner 0 is the start, the last corner the end. False (and no
    // corners) when either point is off the mesh or the end cannot be reached. Reuses the
    // vector's memory.
    bool FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners);
    // The nearest floor point within SNAP_EXTENTS of `point`, or none.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point);

    // A vertical cylinder standing at `base` (its lowest point); it cuts the floor after the
    // next Update that has room for it.
    ObstacleId AddObstacle(const glm::vec3& base, float radius, float height);
    void RemoveObstacle(ObstacleId id);
    // Hands queued obstacle changes to the tile cache and rebuilds at most `maxTileRebuilds`
    // touched tiles.
    void Update(int maxTileRebuilds);
    // No obstacle change is waiting to reach the polygons.
    bool UpToDate() const;

    // Half size of the box searched for the nearest floor, metres.
    static constexpr float SNAP_EXTENTS[3] = {2.0f, 4.0f, 2.0f};

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace engine::nav
