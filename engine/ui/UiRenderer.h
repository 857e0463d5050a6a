#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace engine::ui {

struct UiRendererConfig {
    // Authored data: every JSON file's strings go into the font atlas, sprites load from here.
    std::filesystem::path contentDir;
    std::filesystem::path fontPath{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
    int fontIndex = 0;  // face inside a font collection
    // Pixel sizes rasterised into the atlas; a text uses the smallest one at least as big as
    // it is on screen and scales it down, so it stays crisp.
    std::vector<float> fontSizes{22.0f, 44.0f, 88.0f};
    std::string extraCharacters;  // UTF-8 characters wanted besides the content's
};

// What the last Init and Draw did (for tests, the log and benchmarks).
struct UiRendererStats {
    int glyphs = 0;           // code points asked of the atlas
    glm::ivec2 atlasSize{0};  // texels
    int vertices = 0;         // of the last Draw
    int nodes = 0;            // laid-out entities of the last Draw
};

// Draws every active canvas of a world with Dear ImGui draw lists over whatever the frame
// already holds. Owns its own ImGui context, font atlas and sprite textures.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current OpenGL 3.3 core context. Builds the font atlas from the font file (a
    // missing font is logged and the built-in Latin font used). False when drawing cannot
    // work at all.
    bool Init(const UiRendererConfig& config);
    // Lays the canvases out for the drawable size (pixels) and draws them in order. Expects
    // world.input.screenSize and the pointer to be in the same pixels, so hits match pixels.
    void Draw(World& world, glm::ivec2 drawableSize);
    // Frees the GL objects while the context is still current. Safe to call twice.
    void Shutdown();

    const UiRendererStats& Stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine::ui
