/*
 * Turns a NavTileSet into one checksummed file and back, so that unchanged inputs can reuse an
 * earlier build. CacheKey hashes what the mesh was built from, WriteCache stores that key beside
 * the tiles, and ReadCache compares it with the caller's key before it unpacks any layer. Numbers
 * go in as raw memory, so WriteCache and ReadCache must name the same fields in the same order and
 * with the same types. Failures come back as return values with a reason, and a failed read leaves
 * the caller's tiles untouched.
 */
#include "engine/navigation/NavMeshCache.h"

#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavSettings.h"
#include "engine/navigation/NavTileSet.h"

namespace engine::nav {

namespace fs = std::filesystem;

namespace {

// File layout, native byte order: magic, version, key, origin (3 floats), tiles x and z,
// layer count, then each layer as its size and bytes, and last an FNV-1a of all before it.
constexpr char MAGIC[8] = {'R', 'T', 'N', 'A', 'V', 'M', 'S', 'H'};
// Checked before the layer vector is reserved, so a wild count in the file cannot ask for a huge
// allocation.
constexpr uint32_t MAX_STORED_LAYERS = 1u << 16;

// Copies the value's memory, so T must be trivially copyable. Callers pass single numbers rather
// than structs, which keeps padding bytes out of the file and its checksum.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Walks the bytes front to back. The position never passes the end, so the subtraction in the
// length checks cannot wrap; a refused read moves nothing.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    template <class T>
    bool Get(T& value) {
        if (bytes.size() - at < sizeof value) return false;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        at += sizeof value;
        return true;
    }
    // The result points into the reader's bytes and is valid only as long as they are.
    bool Take(size_t count, std::string_view& out) {
        if (bytes.size() - at < count) return false;
        out = bytes.substr(at, count);
        at += count;
        return true;
    }
    bool AtEnd() const { return at == bytes.size(); }

private:
    std::string_view bytes;
    size_t at = 0;
};

}  // namespace

bool ReadFile(const fs::path& file, std::string& out) {
    std::error_code ec;
    // With an error code this answers false for a missing path or a folder instead of throwing.
    if (!fs::is_regular_file(file, ec)) return false;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return false;
        out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    } catch (const std::exception&) {
        return false;  // the stream reports a read error by throwing
    }
}

uint64_t Fnv1a(std::string_view bytes, uint64_t hash) {
    for (const char c : bytes) {
        // Without the cast a signed char of 0xFF would widen to all ones and flip all 64 bits of
        // the hash instead of the low eight.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

fs::path DefaultCacheFolder() {
    // Relative values are ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "ragtag" / "navmesh";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "ragtag" / "navmesh";
    return {};
}

uint64_t CacheKey(std::string_view sceneName, std::string_view sceneFileBytes, const NavGeometry& geometry) {
    uint64_t h = Fnv1a(sceneName);
    // A zero byte parts the name from the file, so "ab" with "c" and "a" with "bc" give different
    // input. The explicit length is needed because a plain literal would end at the zero.
    h = Fnv1a(std::string_view("\0", 1), h);
    h = Fnv1a(sceneFileBytes, h);
    h = Fnv1a({reinterpret_cast<const char*>(geometry.vertices.data()), geometry.vertices.size() * sizeof(float)}, h);
    h = Fnv1a({reinterpret_cast<const char*>(geometry.triangles.data()), geometry.triangles.size() * sizeof(int)}, h);
    const unsigned version = NAV_BUILD_VERSION;
    return Fnv1a({reinterpret_cast<const char*>(&version), sizeof version}, h);
}

fs::path CacheFile(const fs::path& folder, std::string_view sceneName) {
    return folder / (std::string(sceneName) + ".navmesh");
}

// The checksum is tested before version and key, so an altered file counts as Damaged, and Stale
// means an intact file built from something else.
CacheRead ReadCache(const fs::path& file, uint64_t key, NavTileSet& out, std::string& reason) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return CacheRead::Missing;
    std::string bytes;
    if (!ReadFile(file, bytes)) {
        reason = "cannot be read";
        return CacheRead::Damaged;
    }
    uint64_t stored = 0;
    // At least 16 bytes are needed here, 8 of magic and 8 of checksum; this also keeps the body
    // length below from wrapping.
    if (bytes.size() < sizeof MAGIC + sizeof stored || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0) {
        reason = "is not a navigation mesh file";
        return CacheRead::Damaged;
    }
    const std::string_view body(bytes.data(), bytes.size() - sizeof stored);
    std::memcpy(&stored, bytes.data() + body.size(), sizeof stored);
    if (stored != Fnv1a(body)) {
        reason = "fails its checksum";
        return CacheRead::Damaged;
    }
    Reader r(body.substr(sizeof MAGIC));
    uint32_t version = 0, layers = 0;
    uint64_t fileKey = 0;
    NavTileSet tiles;
    if (!r.Get(version) || !r.Get(fileKey)) {
        reason = "is cut short";
        return CacheRead::Damaged;
    }
    // Decided before the rest is parsed, since another version may lay out the following fields
    // differently.
    if (version != NAV_BUILD_VERSION || fileKey != key) return CacheRead::Stale;
    if (!r.Get(tiles.origin.x) || !r.Get(tiles.origin.y) || !r.Get(tiles.origin.z) || !r.Get(tiles.tilesX) ||
        !r.Get(tiles.tilesZ) || !r.Get(layers) || layers > MAX_STORED_LAYERS) {
        reason = "has a broken header";
        return CacheRead::Damaged;
    }
    tiles.layers.reserve(layers);
    for (uint32_t i = 0; i < layers; ++i) {
        uint32_t size = 0;
        std::string_view data;
        // Take refuses a size beyond the bytes left, so nothing is allocated for a layer that is
        // not there.
        if (!r.Get(size) || !r.Take(size, data)) {
            reason = "is cut short";
            return CacheRead::Damaged;
        }
        tiles.layers.emplace_back(data.begin(), data.end());
    }
    if (!r.AtEnd()) {
        reason = "has bytes after its last layer";
        return CacheRead::Damaged;
    }
    out = std::move(tiles);
    return CacheRead::Hit;
}

bool WriteCache(const fs::path& file, uint64_t key, const NavTileSet& tiles, std::string& error) {
    std::string bytes(MAGIC, sizeof MAGIC);
    Put(bytes, static_cast<uint32_t>(NAV_BUILD_VERSION));
    Put(bytes, key);
    Put(bytes, tiles.origin.x);
    Put(bytes, tiles.origin.y);
    Put(bytes, tiles.origin.z);
    Put(bytes, tiles.tilesX);
    Put(bytes, tiles.tilesZ);
    Put(bytes, static_cast<uint32_t>(tiles.layers.size()));
    for (const auto& layer : tiles.layers) {
        Put(bytes, static_cast<uint32_t>(layer.size()));
        bytes.append(reinterpret_cast<const char*>(layer.data()), layer.size());
    }
    // The hash is computed before Put appends it, so it covers everything written so far and not
    // itself.
    Put(bytes, Fnv1a(bytes));

    std::error_code ec;
    // The result is not tested here: if the folder is missing, opening the temporary file fails
    // and reports it.
    fs::create_directories(file.parent_path(), ec);
    // Unique per process, so two games building the same scene do not write one temporary.
    static unsigned serial = 0;
    // It sits beside the final file, because a rename cannot cross file systems.
    const fs::path temp = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing first brings errors of buffered writes, such as a full disk, into the stream
        // state tested next.
        out.flush();
        if (!out) {
            error = "cannot write " + temp.string();
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // The message is taken before the removal, which overwrites the error code.
        error = "cannot move " + temp.string() + " into place: " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine::nav
