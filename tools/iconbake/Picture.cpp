/*
 * Turns the renderer's oversized cut-out into the finished picture. Downsample averages bytes into
 * a float Picture, WithOutlineAndShadow grows its alpha into a rim, blurs a shifted copy of that
 * rim into a shadow and layers the three, and ToStraightRgba8 makes bytes again. Colours stay
 * premultiplied until that last step, because both averaging and layering rely on it.
 * CoveredFraction has to see the picture before the rim is added, since rim and shadow would count
 * as coverage too.
 */
#include "tools/iconbake/Picture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace iconbake {

// Starts fully transparent. The sides are widened before multiplying, so the pixel count is not
// computed in int.
Picture::Picture(glm::ivec2 size)
    : size(size), pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y), glm::vec4(0.0f)) {}

Picture Downsample(const std::vector<uint8_t>& rgba, glm::ivec2 size, int factor) {
    assert(factor > 0 && size.x % factor == 0 && size.y % factor == 0);
    assert(rgba.size() == static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
    Picture out(size / factor);
    // One factor does both the byte-to-unit conversion and the averaging: with a factor of 4 it is
    // 1/4080, so 8 opaque samples out of 16 sum to 2040 and give alpha 0.5.
    const float scale = 1.0f / (255.0f * static_cast<float>(factor * factor));
    for (int y = 0; y < out.size.y; ++y)
        for (int x = 0; x < out.size.x; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < factor; ++sy) {
                const size_t row = static_cast<size_t>(y * factor + sy) * static_cast<size_t>(size.x);
                for (int sx = 0; sx < factor; ++sx) {
                    const size_t i = (row + static_cast<size_t>(x * factor + sx)) * 4;
                    // Premultiplied samples can be summed as they are: a see-through one adds no
                    // colour, so edges do not pick up a fringe.
                    sum += glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
                }
            }
            out.At(x, y) = sum * scale;
        }
    return out;
}

namespace {

// The coverage of a disc of `radius` swept over the silhouette: each pixel takes the largest
// coverage within reach, weighted down over the last pixel of the radius for a smooth edge.
std::vector<float> Dilate(const Picture& picture, float radius) {
    // The weight reaches zero at radius + 0.5, so this window misses nothing: radius 2 gives a
    // reach of 3.
    const int reach = static_cast<int>(std::ceil(radius + 0.5f));
    std::vector<float> out(picture.pixels.size(), 0.0f);
    for (int y = 0; y < picture.size.y; ++y)
        for (int x = 0; x < picture.size.x; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= picture.size.y) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= picture.size.x) continue;
                    const float a = picture.At(sx, sy).a;
                    // The weight is at most 1, so a sample no stronger than the best so far cannot
                    // win; this also skips the square root for empty pixels.
                    if (a <= best) continue;
                    // With radius 2, a sample 1 pixel away counts fully, one 2 away by half and
                    // one 3 away not at all.
                    const float weight =
                        std::clamp(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, a * weight);
                }
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(picture.size.x) + static_cast<size_t>(x)] = best;
        }
    return out;
}

// `mask` moved by `offset` (bilinear) and blurred by a Gaussian of `sigma`, both in pixels.
std::vector<float> ShiftAndBlur(const std::vector<float>& mask, glm::ivec2 size, glm::vec2 offset, float sigma) {
    // Three sigmas hold nearly all of the Gaussian: sigma 2.5 gives a reach of 8, so 17 weights.
    const int reach = std::max(1, static_cast<int>(std::ceil(sigma * 3.0f)));
    std::vector<float> kernel(static_cast<size_t>(2 * reach + 1));
    float total = 0.0f;
    for (int i = -reach; i <= reach; ++i) {
        // The floor under the variance keeps a sigma of 0 from dividing by zero; the neighbours'
        // weights then vanish and the mask passes unblurred.
        const float w = std::exp(-0.5f * static_cast<float>(i * i) / std::max(sigma * sigma, 1e-4f));
        kernel[static_cast<size_t>(i + reach)] = w;
        total += w;
    }
    // The cut-off tails would otherwise dim the shadow; with a sum of 1 an evenly covered area
    // keeps its value.
    for (float& w : kernel) w /= total;

    // Beyond the border the mask counts as empty, so a shadow fades there instead of smearing the
    // edge pixels.
    auto at = [&](const std::vector<float>& m, int x, int y) {
        if (x < 0 || y < 0 || x >= size.x || y >= size.y) return 0.0f;
        return m[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)];
    };
    std::vector<float> shifted(mask.size()), pass(mask.size()), out(mask.size());
    // Floor, not truncation, keeps the fractional part in 0..1 for negative offsets too: -0.5
    // splits into -1 and 0.5.
    const glm::ivec2 whole(static_cast<int>(std::floor(offset.x)), static_cast<int>(std::floor(offset.y)));
    const glm::vec2 part = offset - glm::vec2(whole);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            // Reads backwards from the target: for an offset of 2.5, pixel 10 mixes pixels 8 and 7
            // equally, which is position 7.5.
            const int sx = x - whole.x, sy = y - whole.y;
            const float top = at(mask, sx, sy) * (1.0f - part.x) + at(mask, sx - 1, sy) * part.x;
            const float bottom = at(mask, sx, sy - 1) * (1.0f - part.x) + at(mask, sx - 1, sy - 1) * part.x;
            shifted[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] =
                top * (1.0f - part.y) + bottom * part.y;
        }
    // A Gaussian separates into a row pass and a column pass: 17 + 17 reads per pixel instead of
    // 17 x 17. Each pass writes to its own buffer because its neighbours still need the unblurred
    // values.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float sum = 0.0f;
            for (int i = -reach; i <= reach; ++i) sum += kernel[static_cast<size_t>(i + reach)] * at(shifted, x + i, y);
            pass[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] = sum;
        }
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            float sum = 0.0f;
            for (int i = -reach; i <= reach; ++i) sum += kernel[static_cast<size_t>(i + reach)] * at(pass, x, y + i);
            out[static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)] = sum;
        }
    return out;
}

}  // namespace

Picture WithOutlineAndShadow(const Picture& picture, const OutlineStyle& style) {
    const std::vector<float> rim = Dilate(picture, style.radius);
    // Cast from the rim rather than the bare picture, so the shadow extends past the outline.
    const std::vector<float> shadow = ShiftAndBlur(rim, picture.size, style.shadowOffset, style.shadowBlur);
    Picture out(picture.size);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // Premultiplied "over", back to front: shadow (black), rim, then the picture itself.
        const float s = shadow[i] * style.shadowOpacity;
        // Black adds no colour, so the shadow appears in alpha alone: rim 0.5 over shadow 0.4
        // gives 0.5 + 0.4 * 0.5 = 0.7.
        const glm::vec4 below = glm::vec4(style.color * rim[i], rim[i] + s * (1.0f - rim[i]));
        const glm::vec4& top = picture.pixels[i];
        out.pixels[i] = top + below * (1.0f - top.a);
    }
    return out;
}

std::vector<uint8_t> ToStraightRgba8(const Picture& picture) {
    std::vector<uint8_t> out(picture.pixels.size() * 4, 0);
    // Clamping comes before the cast so that a value slightly above 1 becomes 255 rather than
    // wrapping round.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const glm::vec4& p = picture.pixels[i];
        const uint8_t a = byte(p.a);
        // Leaves the zeros from the initial fill and keeps the division below away from zero
        // alpha.
        if (a == 0) continue;
        // Undoes the premultiplication: 0.3 at alpha 0.5 becomes 0.6, stored as 153.
        const glm::vec3 straight = glm::vec3(p) / p.a;
        out[i * 4 + 0] = byte(straight.r);
        out[i * 4 + 1] = byte(straight.g);
        out[i * 4 + 2] = byte(straight.b);
        out[i * 4 + 3] = a;
    }
    return out;
}

float CoveredFraction(const Picture& picture) {
    if (picture.pixels.empty()) return 0.0f;
    // The threshold is half a byte step, about where ToStraightRgba8 begins to write a nonzero
    // alpha.
    const auto covered = std::count_if(picture.pixels.begin(), picture.pixels.end(),
                                       [](const glm::vec4& p) { return p.a > 0.5f / 255.0f; });
    return static_cast<float>(covered) / static_cast<float>(picture.pixels.size());
}

}  // namespace iconbake
