#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/MeshVisual.h"

namespace engine::render {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Triangles (counter-clockwise seen from outside) of one built-in mesh.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

// The vertices and triangles of a built-in mesh at the sizes documented on PrimitiveMesh;
// `segments` is the number of steps around round shapes (at least 3).
MeshData BuildPrimitive(PrimitiveMesh mesh, int segments = 24);

}  // namespace engine::render
