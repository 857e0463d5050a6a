#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::render {

// What the last frame drew.
struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int batches = 0;
    int particles = 0;
};

// Draws a world with OpenGL 3.3: shadow map, sky, instanced meshes, see-through effects and
// the post-processing chain the world's RenderSettings ask for. Needs the window's GL context
// current for its whole life (create it after the window, destroy it before).
class GlRenderer {
public:
    // nullptr and `error` set when the context lacks what the renderer needs.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws the world's first active camera into the default framebuffer at this size.
    void Render(World& world, glm::ivec2 drawableSize);
    // Draws the same view into an off-screen target of `size` with a see-through background
    // (no sky; alpha is coverage, 0 where nothing was drawn) and returns its RGBA pixels, top
    // row first, colour premultiplied by alpha. No post-processing or antialiasing whatever
    // the quality: for smooth edges draw it larger and scale it down. Leaves the default
    // framebuffer as it was. Empty (and one log line) when the driver cannot draw that size.
    std::vector<uint8_t> RenderCutout(World& world, glm::ivec2 size);
    const FrameStats& Stats() const;

    // The default framebuffer's pixels as RGBA, top row first (call before the swap).
    std::vector<uint8_t> ReadPixels(glm::ivec2 size) const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// Writes RGBA pixels (top row first) as a PNG; false and `error` set on failure.
bool WritePng(const std::string& path, glm::ivec2 size, const std::vector<uint8_t>& rgba, std::string& error);

}  // namespace engine::render
