#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class Scene;

namespace nav {

// The world-space triangles of a scene's static solid colliders: what units walk on and
// around. Colliders moved by a body, overlap-only ones and those on inactive entities or
// disabled are left out.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex, metres
    std::vector<int> triangles;   // three vertex indices per triangle
    glm::vec3 min{0.0f};          // bounds of the vertices
    glm::vec3 max{0.0f};

    bool Empty() const { return triangles.empty(); }
    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
};

NavGeometry CollectStaticGeometry(const Scene& scene);

}  // namespace nav
}  // namespace engine
