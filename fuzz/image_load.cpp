// Sprite and texture images: the game reads every image file through
// engine::platform::DecodeImage. The same decode on any bytes gives pixels or a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The decoder itself is built here with the fuzzer's instrumentation, in place of the shared
// library's copy, so the fuzzer sees inside it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

#include "engine/platform/ImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto image = engine::platform::DecodeImage(std::span<const uint8_t>(data, size), error)) {
        // Every pixel byte written is read once, so a short buffer shows.
        unsigned sum = 0;
        for (uint8_t byte : image->rgba) sum += byte;
        volatile unsigned seen = sum;
        (void)seen;
    }
    return 0;
}
