#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::nav {

struct NavGeometry;

// The built form of a navigation mesh before it runs: a grid of tiles over the geometry's
// bounds, each holding the walkable floor layers the tile cache turns into polygons (and turns
// again whenever obstacles change). It is what the cache stores.
struct NavTileSet {
    glm::vec3 origin{0.0f};  // lowest corner of the tile grid, metres
    int tilesX = 0;          // tiles along x and along z
    int tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;  // one tile-cache layer blob each
};

// Voxelises the geometry with the agent settings of NavSettings.h. On failure (no walkable
// floor, Recast refusing the input) returns false with the reason in `error`.
bool BuildTileSet(const NavGeometry& geometry, NavTileSet& out, std::string& error);

}  // namespace engine::nav
