#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace iconbake {

// An RGBA picture, channels 0..1, colour premultiplied by alpha, top row first.
struct Picture {
    glm::ivec2 size{0};
    std::vector<glm::vec4> pixels;

    Picture() = default;
    explicit Picture(glm::ivec2 size);
    glm::vec4& At(int x, int y) { return pixels[Index(x, y)]; }
    const glm::vec4& At(int x, int y) const { return pixels[Index(x, y)]; }

private:
    size_t Index(int x, int y) const {
        return static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x);
    }
};

// The dark rim drawn around a silhouette and the soft shadow under both, in output pixels.
struct OutlineStyle {
    float radius = 2.0f;                   // rim width beyond the silhouette
    glm::vec3 color{0.07f, 0.08f, 0.11f};  // rim colour (display values)
    glm::vec2 shadowOffset{2.5f, 3.5f};    // shadow shift, +x right, +y down
    float shadowBlur = 2.5f;               // Gaussian sigma of the shadow
    float shadowOpacity = 0.45f;
};

// Each `factor` x `factor` block of premultiplied RGBA8 pixels (top row first, as the
// renderer's cut-out gives them) averaged into one pixel; `size` must divide by `factor`.
Picture Downsample(const std::vector<uint8_t>& rgba, glm::ivec2 size, int factor);

// The picture over a rim of `style.radius` around everything it covers, over a soft shadow
// of both. Coverage at the silhouette's edge carries into the rim, so it stays smooth.
Picture WithOutlineAndShadow(const Picture& picture, const OutlineStyle& style);

// Straight-alpha RGBA8 for a PNG: colour divided by coverage; fully see-through pixels black.
std::vector<uint8_t> ToStraightRgba8(const Picture& picture);

// The fraction of pixels with some coverage (0..1).
float CoveredFraction(const Picture& picture);

}  // namespace iconbake
