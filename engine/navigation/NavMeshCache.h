#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::nav {

struct NavGeometry;
struct NavTileSet;

// The folder built meshes are kept in: $XDG_CACHE_HOME/ragtag/navmesh, else
// ~/.cache/ragtag/navmesh; empty when neither is known (nothing is cached then).
std::filesystem::path DefaultCacheFolder();

// What a cached mesh was built from: the scene's name and file bytes, the triangles taken
// from it (templates it names may change them) and the build settings' version.
uint64_t CacheKey(std::string_view sceneName, std::string_view sceneFileBytes, const NavGeometry& geometry);

// The cache file of a scene in `folder`.
std::filesystem::path CacheFile(const std::filesystem::path& folder, std::string_view sceneName);

enum class CacheRead {
    Hit,      // `out` holds the stored tiles
    Missing,  // no file
    Stale,    // a file of other scene bytes or settings
    Damaged,  // unreadable, cut short or altered; `reason` says how
};
CacheRead ReadCache(const std::filesystem::path& file, uint64_t key, NavTileSet& out, std::string& reason);

// Writes through a temporary file renamed over the old one, so a reader never sees half a
// file. False with the reason in `error`.
bool WriteCache(const std::filesystem::path& file, uint64_t key, const NavTileSet& tiles, std::string& error);

// The whole of a regular file; false when it cannot be read.
bool ReadFile(const std::filesystem::path& file, std::string& out);

// FNV-1a, 64 bits, continuing from `hash`.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace engine::nav
