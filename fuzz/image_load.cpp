// Sprite and texture images: the game reads every PNG with stbi_load(file, &w, &h, &n, 4)
// (UiRenderer, GlRenderer). The same decode on any bytes gives pixels or nothing.
#include <cstddef>
#include <cstdint>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int w = 0, h = 0, channels = 0;
    // Sprites larger than this are not content; the cap keeps one input from taking gigabytes.
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) &&
        static_cast<long long>(w) * h > 4096LL * 4096LL)
        return 0;
    if (stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4)) {
        // Every pixel byte written is read once, so a short buffer shows.
        unsigned sum = 0;
        for (long long i = 0; i < static_cast<long long>(w) * h * 4; ++i) sum += pixels[i];
        volatile unsigned seen = sum;
        (void)seen;
        stbi_image_free(pixels);
    }
    return 0;
}
