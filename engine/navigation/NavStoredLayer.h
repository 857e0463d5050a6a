#pragma once

// Inside engine/navigation only: it includes Detour.

#include <cstring>

#include <recastnavigation/DetourStatus.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

namespace engine::nav {

// The tile cache's layer packing, with the bytes kept as they are: an arena's layers are a
// few hundred kilobytes, and a copy is faster to unpack than any compression on each rebuild.
struct StoredLayerCodec final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

}  // namespace engine::nav
