/*
 * Voxelises static geometry with Recast, tile by tile, into the layer blobs a Detour tile cache
 * loads. BuildTileSet lays the grid over the geometry's bounds and marks the walkable triangles
 * once; BuildTile then rasterises one tile, filters and erodes its floor, and appends one blob for
 * each floor layer. The blobs of all tiles share one flat list, and each carries its tile
 * coordinates in its header. The first Recast failure ends the whole build, while a tile without
 * geometry merely adds nothing.
 */
#include "engine/navigation/NavTileSet.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavStoredLayer.h"

namespace engine::nav {

namespace {

// Recast's settings for one tile, its border wide enough that the erosion by the agent's
// radius near the tile edge sees the neighbours' cells.
rcConfig TileConfig() {
    rcConfig c{};
    c.cs = CELL_SIZE;
    c.ch = CELL_HEIGHT;
    c.walkableSlopeAngle = AGENT_MAX_SLOPE;
    // Height and radius round up and climb rounds down, so voxel rounding never favours the agent:
    // 2.0 / 0.1 gives 20 cells of headroom, 0.4 / 0.1 gives 4 of climb, and 0.35 / 0.2 = 1.75
    // becomes 2 of radius.
    c.walkableHeight = static_cast<int>(std::ceil(AGENT_HEIGHT / CELL_HEIGHT));
    c.walkableClimb = static_cast<int>(std::floor(AGENT_CLIMB / CELL_HEIGHT));
    c.walkableRadius = static_cast<int>(std::ceil(AGENT_RADIUS / CELL_SIZE));
    c.maxEdgeLen = MAX_EDGE_CELLS;
    c.maxSimplificationError = EDGE_ERROR;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = 6;
    c.tileSize = TILE_CELLS;
    // With a radius of 2 cells the border is 5, so the grid is 64 + 2 * 5 = 74 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + 2 * c.borderSize;
    c.height = c.tileSize + 2 * c.borderSize;
    return c;
}

// Layers of one tile appended to `out`; false only when Recast fails (an empty tile is fine).
bool BuildTile(rcContext& ctx, const NavGeometry& geometry, const std::vector<unsigned char>& walkable,
               const NavTileSet& set, int tx, int tz, std::vector<std::vector<unsigned char>>& out,
               std::string& error) {
    rcConfig c = TileConfig();
    const float tileWorld = TILE_CELLS * CELL_SIZE;
    const float border = c.borderSize * CELL_SIZE;
    // The box includes the border on each side: tile 0 runs from 1.0 m before the origin to 13.8 m
    // after it, 14.8 m in all, which matches the 74 cells of 0.2 m.
    c.bmin[0] = set.origin.x + tx * tileWorld - border;
    c.bmin[1] = geometry.min.y;
    c.bmin[2] = set.origin.z + tz * tileWorld - border;
    c.bmax[0] = set.origin.x + (tx + 1) * tileWorld + border;
    c.bmax[1] = geometry.max.y + AGENT_HEIGHT;
    c.bmax[2] = set.origin.z + (tz + 1) * tileWorld + border;

    // The deleter hands the heightfield back to Recast on every return path.
    std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid(rcAllocHeightfield(), &rcFreeHeightField);
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
        error = "cannot allocate a heightfield";
        return false;
    }
    // Only the triangles that reach into this tile (with its border) are rasterised.
    bool any = false;
    // Each tile scans the whole triangle list, so build time grows with tiles times triangles.
    for (int t = 0; t < geometry.TriangleCount(); ++t) {
        const int* tri = &geometry.triangles[3 * t];
        // Bounds on the ground plane: index 0 is x and index 1 is z, hence the comparison with
        // element 2 of the box below.
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &geometry.vertices[3 * tri[k]];
            lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
        }
        if (hi[0] < c.bmin[0] || lo[0] > c.bmax[0] || hi[1] < c.bmin[2] || lo[1] > c.bmax[2]) continue;
        any = true;
        // Triangles too steep to walk are rasterised too, with area 0, because they still block
        // the space as walls and ceilings.
        if (!rcRasterizeTriangle(&ctx, &geometry.vertices[3 * tri[0]], &geometry.vertices[3 * tri[1]],
                                 &geometry.vertices[3 * tri[2]], walkable[t], *solid, c.walkableClimb)) {
            error = "rasterising failed";
            return false;
        }
    }
    if (!any) return true;

    // The order matters: this filter makes low steps on a floor walkable again, and the next two
    // then withdraw spans at ledges or with too little headroom. Run last, it could restore what
    // they had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> compact(rcAllocCompactHeightfield(),
                                                                                       &rcFreeCompactHeightfield);
    if (!compact || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *compact)) {
        error = "cannot build a compact heightfield";
        return false;
    }
    // The compact form holds all that the later steps read, so the larger voxel grid is released
    // early.
    solid.reset();
    // Takes 2 cells, 0.4 m, off the floor around walls and edges, so that a path for the agent's
    // centre keeps its body clear of them.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *compact)) {
        error = "eroding by the agent radius failed";
        return false;
    }
    std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> layers(rcAllocHeightfieldLayerSet(),
                                                                                        &rcFreeHeightfieldLayerSet);
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, c.borderSize, c.walkableHeight, *layers)) {
        error = "cannot split the tile into floor layers";
        return false;
    }
    // Layers beyond the first 8 are left out of the set.
    for (int i = 0; i < std::min(layers->nlayers, MAX_LAYERS_PER_TILE); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // Detour calls the second grid axis y, but it runs along world z; miny and maxy below
        // follow the same naming.
        header.ty = tz;
        header.tlayer = i;
        std::memcpy(header.bmin, layer.bmin, sizeof header.bmin);
        std::memcpy(header.bmax, layer.bmax, sizeof header.bmax);
        // A byte is enough: without its border a layer is 64 cells along each side.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        StoredLayerCodec codec;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&codec, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
            error = "cannot store a floor layer";
            return false;
        }
        // The blob comes from Detour's allocator, so it is copied into the vector and then
        // released with dtFree rather than delete.
        out.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

}  // namespace

// The output is reset first. After a failure it may still hold the grid and the layers of tiles
// already built, so use it only when this returns true.
bool BuildTileSet(const NavGeometry& geometry, NavTileSet& out, std::string& error) {
    out = NavTileSet{};
    if (geometry.Empty()) {
        error = "no static geometry";
        return false;
    }
    const float tileWorld = TILE_CELLS * CELL_SIZE;
    out.origin = geometry.min;
    // A partly covered tile counts in full: 30 m / 12.8 m = 2.34 gives 3 tiles. The minimum of 1
    // covers geometry with no extent along an axis.
    out.tilesX = std::max(1, static_cast<int>(std::ceil((geometry.max.x - geometry.min.x) / tileWorld)));
    out.tilesZ = std::max(1, static_cast<int>(std::ceil((geometry.max.z - geometry.min.z) / tileWorld)));

    // Which triangles are floors is decided once for the whole scene.
    std::vector<unsigned char> walkable(geometry.TriangleCount(), 0);
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    // Only sets the flag of triangles within the slope limit; the others keep the 0 they start
    // with.
    rcMarkWalkableTriangles(&ctx, AGENT_MAX_SLOPE, geometry.vertices.data(), geometry.VertexCount(),
                            geometry.triangles.data(), geometry.TriangleCount(), walkable.data());
    for (int tz = 0; tz < out.tilesZ; ++tz)
        for (int tx = 0; tx < out.tilesX; ++tx)
            if (!BuildTile(ctx, geometry, walkable, out, tx, tz, out.layers, error)) return false;
    // Every tile may succeed and still yield no layer, for example when the geometry is nothing
    // but steep walls.
    if (out.layers.empty()) {
        error = "no floor an agent can stand on";
        return false;
    }
    return true;
}

}  // namespace engine::nav
