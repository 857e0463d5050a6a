/*
 * Saves 8-bit RGBA pixels as a PNG through stb_image_write, returning false with a message that
 * names the path on failure.
 */
#include <cstdio>

#include "engine/render/GlRenderer.h"

#include <stb_image_write.h>

namespace engine::render {

bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba, std::string& error) {
    // Widening before the multiplication keeps large sizes from overflowing int.
    if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
        error = "no pixels to write to " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace engine::render
