#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class World;
}

namespace engine::render {

// How a see-through triangle is shaded.
enum class FxShape { Solid = 0, SoftDisc = 1, Textured = 2 };

struct FxVertex {
    glm::vec3 position{0.0f};
    glm::vec3 uvShape{0.0f};  // texture u, v and the FxShape as a float
    glm::vec4 color{1.0f};    // RGBA as authored (sRGB)
};

// One textured sprite quad, drawn on its own because it binds its own texture.
struct FxTexturedQuad {
    std::string texture;  // content-relative path
    size_t firstVertex = 0;
};

// The camera-facing triangles of one frame: sprites, particles, trails and lines, as plain
// triangles (three vertices each) in two lists that blend differently.
struct FxGeometry {
    std::vector<FxVertex> blended;         // alpha-blended, sorted back to front
    std::vector<FxVertex> additive;        // added light (glowing particles), any order
    std::vector<FxTexturedQuad> textured;  // quads of `blended` that bind a texture (6 vertices each)
    int particles = 0;                     // billboards made this frame
};

// Builds the frame's see-through geometry as seen from a camera with this view matrix.
FxGeometry BuildFxGeometry(const World& world, const glm::mat4& view);

}  // namespace engine::render
