#pragma once

namespace engine::nav {

// How navigation meshes are built: one agent size for every unit. Change NAV_BUILD_VERSION
// with any value here (or with the tile format), so that cached meshes are rebuilt.
inline constexpr unsigned NAV_BUILD_VERSION = 1;

inline constexpr float AGENT_RADIUS = 0.35f;     // metres
inline constexpr float AGENT_HEIGHT = 2.0f;      // metres
inline constexpr float AGENT_CLIMB = 0.4f;       // highest step walked up, metres
inline constexpr float AGENT_MAX_SLOPE = 45.0f;  // degrees
inline constexpr float CELL_SIZE = 0.2f;         // horizontal voxel, metres
inline constexpr float CELL_HEIGHT = 0.1f;       // vertical voxel, metres
inline constexpr int TILE_CELLS = 64;            // tile edge in cells (12.8 m)
inline constexpr int MAX_LAYERS_PER_TILE = 8;    // floors stacked over one tile
inline constexpr int MAX_OBSTACLES = 2048;       // obstacles alive at once in one mesh
inline constexpr float EDGE_ERROR = 1.3f;        // how far outlines may be simplified, cells
inline constexpr int MAX_EDGE_CELLS = 60;        // longest polygon edge, cells

}  // namespace engine::nav
