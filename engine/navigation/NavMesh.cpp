/*
 * Builds a walkable mesh from stored floor layers, answers path and nearest-floor queries on it
 * and lets cylindrical obstacles come and go at run time. Create loads the layers into a tile
 * cache, makes the mesh's polygons from them and then sets up the query. Adding or removing an
 * obstacle only queues a request; Update hands requests to the cache, which rebuilds the affected
 * tiles in the same mesh the queries read. A path therefore takes account of an obstacle only once
 * Update has got that far.
 */
#include "engine/navigation/NavMesh.h"

#include <cstring>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavStoredLayer.h"
#include "engine/navigation/NavTileSet.h"

namespace engine::nav {

namespace {

constexpr unsigned short WALK_FLAG = 1;
constexpr int MAX_PATH_POLYS = 256;
constexpr int MAX_CORNERS = 64;
// Search nodes for one query. A search that runs out of them before the end comes back as partial,
// which FindPath treats as unreachable.
constexpr int QUERY_NODES = 4096;
// Obstacle requests handed over at once: the tile cache queues at most 64 and its list of
// tiles to rebuild is as short, so a batch is kept small enough to fit both.
constexpr int OBSTACLE_BATCH = 16;

// Every floor polygon the tile cache makes is walkable; the filter passes that flag.
struct FloorMarker final : dtTileCacheMeshProcess {
    // The cache calls this for every tile it builds, rebuilt ones included. A polygon left at 0
    // does not pass the filter, so queries ignore it.
    void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
        for (int i = 0; i < params->polyCount; ++i) flags[i] = areas[i] == DT_TILECACHE_WALKABLE_AREA ? WALK_FLAG : 0;
    }
};

// The number of bits needed to number `value` items: 1024 gives 10, 1025 gives 11.
int BitsFor(unsigned value) {
    int bits = 0;
    while ((1u << bits) < value) ++bits;
    return bits;
}

}  // namespace

// The order of the members matters, as they are destroyed from last to first: the query goes
// before the mesh it reads, and the cache before the allocator, codec and marker it points to.
struct NavMesh::Impl {
    dtTileCacheAlloc alloc;
    StoredLayerCodec codec;
    FloorMarker marker;
    std::unique_ptr<dtTileCache, decltype(&dtFreeTileCache)> cache{dtAllocTileCache(), &dtFreeTileCache};
    std::unique_ptr<dtNavMesh, decltype(&dtFreeNavMesh)> mesh{dtAllocNavMesh(), &dtFreeNavMesh};
    std::unique_ptr<dtNavMeshQuery, decltype(&dtFreeNavMeshQuery)> query{dtAllocNavMeshQuery(), &dtFreeNavMeshQuery};
    dtQueryFilter filter;

    // Obstacles by id - 1; `ref` is the tile cache's once it took the request.
    struct Obstacle {
        float base[3];
        float radius = 0.0f;
        float height = 0.0f;
        dtObstacleRef ref = 0;
        bool used = false;
    };
    std::vector<Obstacle> obstacles;
    std::vector<ObstacleId> freeIds;
    std::vector<ObstacleId> toAdd;
    // Removals wait as cache references and not as ids, because an id can be given to a new
    // obstacle before the old one's removal is handed over.
    std::vector<dtObstacleRef> toRemove;

    // Buffers of one path query, kept between calls.
    dtPolyRef polys[MAX_PATH_POLYS];
    float straight[3 * MAX_CORNERS];

    // Finds the polygon nearest to the point within SNAP_EXTENTS and the closest position on it.
    // Detour reports success even when nothing is in range, so the reference is tested as well.
    bool Snap(const float* point, dtPolyRef& ref, float* out) const {
        ref = 0;
        return dtStatusSucceed(query->findNearestPoly(point, SNAP_EXTENTS, &filter, &ref, out)) && ref != 0;
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Create(const NavTileSet& tiles, std::string& error) {
    auto impl = std::make_unique<Impl>();
    if (!impl->cache || !impl->mesh || !impl->query) {
        error = "out of memory";
        return nullptr;
    }
    impl->filter.setIncludeFlags(WALK_FLAG);
    impl->filter.setExcludeFlags(0);

    const int gridTiles = tiles.tilesX * tiles.tilesZ;
    const int maxTiles = gridTiles * MAX_LAYERS_PER_TILE;
    // Detour's 32-bit polygon references share 22 bits between tiles and polygons.
    const int tileBits = BitsFor(static_cast<unsigned>(maxTiles));
    // At 14 tile bits, 8 are left for polygons, which is 256 per tile. The other 10 bits of a
    // reference are the salt, and Detour accepts no fewer.
    if (tiles.tilesX <= 0 || tiles.tilesZ <= 0 || tileBits > 14) {
        error = "the tile grid is " + std::to_string(tiles.tilesX) + " x " + std::to_string(tiles.tilesZ) +
                ", outside what one mesh holds";
        return nullptr;
    }

    dtTileCacheParams cacheParams{};
    // Copies x, y and z together, relying on glm::vec3 being three floats in a row.
    std::memcpy(cacheParams.orig, &tiles.origin.x, sizeof cacheParams.orig);
    cacheParams.cs = CELL_SIZE;
    cacheParams.ch = CELL_HEIGHT;
    cacheParams.width = TILE_CELLS;
    cacheParams.height = TILE_CELLS;
    cacheParams.walkableHeight = AGENT_HEIGHT;
    cacheParams.walkableRadius = AGENT_RADIUS;
    cacheParams.walkableClimb = AGENT_CLIMB;
    cacheParams.maxSimplificationError = EDGE_ERROR;
    cacheParams.maxTiles = maxTiles;
    cacheParams.maxObstacles = MAX_OBSTACLES;
    if (dtStatusFailed(impl->cache->init(&cacheParams, &impl->alloc, &impl->codec, &impl->marker))) {
        error = "the tile cache refused its settings";
        return nullptr;
    }

    dtNavMeshParams meshParams{};
    std::memcpy(meshParams.orig, &tiles.origin.x, sizeof meshParams.orig);
    // Has to equal the cache's tile width times its cell size, or the tiles it builds would not
    // line up with the mesh's grid.
    meshParams.tileWidth = TILE_CELLS * CELL_SIZE;
    meshParams.tileHeight = TILE_CELLS * CELL_SIZE;
    // With 1000 possible tiles, for example, tileBits is 10, which makes room for 1024 tiles of up
    // to 4096 polygons.
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    if (dtStatusFailed(impl->mesh->init(&meshParams))) {
        error = "the navigation mesh refused its settings";
        return nullptr;
    }

    // Rounds up to a multiple of 4, as Detour does with its headers, so that the cells begin where
    // it looks for them; 54 bytes would become 56.
    const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    for (const std::vector<unsigned char>& layer : tiles.layers) {
        // A layer is its header and three bytes a cell; anything else is damaged data.
        dtTileCacheLayerHeader header{};
        // A layer too short for a header is not read; the size test that follows rejects it.
        if (layer.size() >= headerSize) std::memcpy(&header, layer.data(), sizeof header);
        if (layer.size() < headerSize || header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION ||
            header.tx < 0 || header.tx >= tiles.tilesX || header.ty < 0 || header.ty >= tiles.tilesZ ||
            header.tlayer < 0 || header.tlayer >= MAX_LAYERS_PER_TILE ||
            layer.size() != headerSize + size_t(header.width) * header.height * 3) {
            error = "a floor layer is damaged";
            return nullptr;
        }
        // The cache takes over this copy and releases it with dtFree, so it has to come from
        // dtAlloc and cannot be the vector's own memory.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(layer.size()), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory";
            return nullptr;
        }
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(
                impl->cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // A refused tile was not taken over, so the copy is still ours to free.
            dtFree(data);
            error = "a floor layer was refused (two layers in one place?)";
            return nullptr;
        }
    }
    // Runs after all layers are in, since one call builds every layer at its grid position. A
    // position without layers adds nothing and still succeeds.
    for (int tz = 0; tz < tiles.tilesZ; ++tz)
        for (int tx = 0; tx < tiles.tilesX; ++tx)
            if (dtStatusFailed(impl->cache->buildNavMeshTilesAt(tx, tz, impl->mesh.get()))) {
                error = "cannot make polygons from tile " + std::to_string(tx) + ", " + std::to_string(tz);
                return nullptr;
            }
    if (dtStatusFailed(impl->query->init(impl->mesh.get(), QUERY_NODES))) {
        error = "cannot set up the path query";
        return nullptr;
    }
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

bool NavMesh::FindPath(const glm::vec3& start, const glm::vec3& end, std::vector<glm::vec3>& corners) {
    corners.clear();
    Impl& m = *impl;
    dtPolyRef startRef = 0, endRef = 0;
    float from[3], to[3];
    // The search runs between polygons, so both ends are moved onto the floor first; an end with
    // no floor in reach fails here.
    if (!m.Snap(&start.x, startRef, from) || !m.Snap(&end.x, endRef, to)) return false;
    int count = 0;
    const dtStatus found = m.query->findPath(startRef, endRef, from, to, &m.filter, m.polys, &count, MAX_PATH_POLYS);
    // A partial result stops at the polygon nearest the end: the end cannot be reached.
    if (dtStatusFailed(found) || count == 0 || (found & DT_PARTIAL_RESULT) != 0) return false;
    int cornerCount = 0;
    // The polygons found so far are only a corridor. This pulls a line tight through it and
    // returns the points where it bends, with both ends.
    if (dtStatusFailed(m.query->findStraightPath(from, to, m.polys, count, m.straight, nullptr, nullptr, &cornerCount,
                                                 MAX_CORNERS)) ||
        cornerCount == 0)
        return false;
    for (int i = 0; i < cornerCount; ++i)
        corners.emplace_back(m.straight[3 * i], m.straight[3 * i + 1], m.straight[3 * i + 2]);
    return true;
}

std::optional<glm::vec3> NavMesh::NearestPoint(const glm::vec3& point) {
    dtPolyRef ref = 0;
    float out[3];
    if (!impl->Snap(&point.x, ref, out)) return std::nullopt;
    return glm::vec3(out[0], out[1], out[2]);
}

NavMesh::ObstacleId NavMesh::AddObstacle(const glm::vec3& base, float radius, float height) {
    Impl& m = *impl;
    ObstacleId id;
    if (!m.freeIds.empty()) {
        id = m.freeIds.back();
        m.freeIds.pop_back();
    } else {
        m.obstacles.emplace_back();
        // Ids are the index plus one, which leaves 0 to mean no obstacle.
        id = static_cast<ObstacleId>(m.obstacles.size());
    }
    // Taken only now, because emplace_back may have moved the elements.
    Impl::Obstacle& o = m.obstacles[id - 1];
    // A ref of 0 marks a request the cache has not received, which RemoveObstacle relies on.
    o = Impl::Obstacle{{base.x, base.y, base.z}, radius, height, 0, true};
    m.toAdd.push_back(id);
    return id;
}

void NavMesh::RemoveObstacle(ObstacleId id) {
    Impl& m = *impl;
    if (id == 0 || id > m.obstacles.size() || !m.obstacles[id - 1].used) return;
    Impl::Obstacle& o = m.obstacles[id - 1];
    // With a reference the cache knows the obstacle and must be asked to remove it. Without one it
    // is still waiting in toAdd, and dropping it there is enough.
    if (o.ref != 0)
        m.toRemove.push_back(o.ref);
    else
        std::erase(m.toAdd, id);
    o.used = false;
    m.freeIds.push_back(id);
}

void NavMesh::Update(int maxTileRebuilds) {
    Impl& m = *impl;
    bool upToDate = false;
    // New requests only once the previous ones are through, so their tiles all fit the list.
    m.cache->update(0.0f, m.mesh.get(), &upToDate);
    if (upToDate && (!m.toAdd.empty() || !m.toRemove.empty())) {
        int handed = 0;
        // Removals go first, since they free the slots that additions may be waiting for. One that
        // is refused stays queued for a later Update.
        while (!m.toRemove.empty() && handed < OBSTACLE_BATCH) {
            if (dtStatusFailed(m.cache->removeObstacle(m.toRemove.back()))) break;
            m.toRemove.pop_back();
            ++handed;
        }
        size_t taken = 0;
        for (; taken < m.toAdd.size() && handed < OBSTACLE_BATCH; ++taken, ++handed) {
            Impl::Obstacle& o = m.obstacles[m.toAdd[taken] - 1];
            // Out of obstacle slots: it waits until another leaves.
            if (dtStatusFailed(m.cache->addObstacle(o.base, o.radius, o.height, &o.ref))) {
                o.ref = 0;
                break;
            }
        }
        // Takes out just the accepted requests; a refused one and those behind it keep their
        // order.
        m.toAdd.erase(m.toAdd.begin(), m.toAdd.begin() + static_cast<std::ptrdiff_t>(taken));
        // The cache reported itself finished before it got these requests, so the loop below has
        // to run again.
        upToDate = false;
    }
    // Each update rebuilds at most one tile, and the call at the top was the first: with
    // maxTileRebuilds at 4, up to three more follow. That first call is made even when the limit
    // is 0.
    for (int i = 1; i < maxTileRebuilds && !upToDate; ++i) m.cache->update(0.0f, m.mesh.get(), &upToDate);
}

bool NavMesh::UpToDate() const {
    if (!impl->toAdd.empty() || !impl->toRemove.empty()) return false;
    // The tile cache says so only from update; no request and no tile left means the same.
    const dtTileCacheObstacle* first = impl->cache->getObstacle(0);
    // The slots form one array, so indexing from the first reaches them all; an empty slot does
    // not count as work.
    for (int i = 0; i < impl->cache->getObstacleCount(); ++i)
        if (first[i].state == DT_OBSTACLE_PROCESSING || first[i].state == DT_OBSTACLE_REMOVING) return false;
    return true;
}

}  // namespace engine::nav
