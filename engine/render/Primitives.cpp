/*
 * Builds the built-in meshes as indexed triangles with a normal per vertex. BuildPrimitive picks
 * the shape: round ones are a profile of radius and height points that Lathe spins about Y, with
 * Cap closing flat ends, while boxes and planes are laid out directly. The helpers append to the
 * same MeshData, so one mesh can be put together from several calls.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

namespace engine::render {

namespace {
// Returns the new vertex's index for use in triangles. The normal may have any length except zero.
uint32_t Add(MeshData& m, const glm::vec3& p, const glm::vec3& n) {
    m.vertices.push_back({p, glm::normalize(n)});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Splits the quad along a-c. The corners must run counter-clockwise seen from outside, or both
// triangles face inwards.
void Quad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Each face gets its own four vertices, 24 in all, because a corner shared by three faces would
// need three normals.
void Box(MeshData& m) {
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f), v(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            // u cross v points along the positive axis; swapping them turns the winding round for
            // the negative face.
            if (sign < 0) std::swap(u, v);
            const glm::vec3 c = n * 0.5f;
            const uint32_t a = Add(m, c - u - v, n), b = Add(m, c + u - v, n), cc = Add(m, c + u + v, n),
                           d = Add(m, c - u + v, n);
            Quad(m, a, b, cc, d);
        }
    }
}

// A surface of revolution about Y through the profile points (radius, height) with their
// profile normals (radial, vertical), bottom to top.
void Lathe(MeshData& m, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
    // Indices count from here, so the mesh may already hold other vertices.
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        // The last column repeats the first position to close the ring: 24 segments give 25
        // vertices per ring, which is the stride used below.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 radial(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 p = radial * profile[r].x + glm::vec3(0.0f, profile[r].y, 0.0f);
            glm::vec3 n = radial * normals[r].x + glm::vec3(0.0f, normals[r].y, 0.0f);
            if (glm::dot(n, n) < 1e-12f) n = {0.0f, normals[r].y >= 0.0f ? 1.0f : -1.0f, 0.0f};
            Add(m, p, n);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    // The profile must run bottom to top for these quads to face outwards. Where a ring has shrunk
    // to a point, one triangle of each quad has no area.
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            Quad(m, a, a + 1, a + 1 + stride, a + stride);
        }
}

// A flat disc at height y facing up or down.
void Cap(MeshData& m, float y, float radius, bool up, int segments) {
    // The disc has its own rim vertices, since its normal differs from that of the wall it meets;
    // this keeps the edge sharp.
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const uint32_t centre = Add(m, {0.0f, y, 0.0f}, n);
    const uint32_t first = static_cast<uint32_t>(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        Add(m, {std::sin(a) * radius, y, std::cos(a) * radius}, n);
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = first + static_cast<uint32_t>(s);
        // Angles run from +Z towards +X, which is counter-clockwise seen from above, so a disc
        // facing down takes the reverse order.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

// Half-sphere rings from the equator towards a pole, offset in height.
void Hemisphere(std::vector<glm::vec2>& profile, std::vector<glm::vec2>& normals, float radius, float offset, bool top,
                int rings) {
    for (int i = 0; i <= rings; ++i) {
        // The bottom half counts backwards, from pole to equator, so that both halves go upwards
        // as Lathe needs.
        const int k = top ? i : rings - i;
        const float phi = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        const float y = std::sin(phi) * (top ? 1.0f : -1.0f);
        profile.push_back({std::cos(phi) * radius, y * radius + offset});
        normals.push_back({std::cos(phi), y});
    }
}
}  // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh, int segments) {
    segments = std::max(segments, 3);
    const int rings = std::max(segments / 2, 2);
    MeshData m;
    std::vector<glm::vec2> profile, normals;
    switch (mesh) {
        case PrimitiveMesh::Box:
            Box(m);
            break;
        case PrimitiveMesh::Sphere:
            Hemisphere(profile, normals, 0.5f, 0.0f, false, rings / 2 + 1);
            // Both halves contain the equator, so one copy is dropped. With 24 segments each half
            // has 8 rings, and the sphere 15.
            profile.pop_back();
            normals.pop_back();
            Hemisphere(profile, normals, 0.5f, 0.0f, true, rings / 2 + 1);
            Lathe(m, profile, normals, segments);
            break;
        case PrimitiveMesh::Capsule:
            // Here both equators stay, at y = -0.5 and 0.5; the quads Lathe puts between them are
            // the cylinder wall.
            Hemisphere(profile, normals, 0.5f, -0.5f, false, rings / 2 + 1);
            Hemisphere(profile, normals, 0.5f, 0.5f, true, rings / 2 + 1);
            Lathe(m, profile, normals, segments);
            break;
        case PrimitiveMesh::Cylinder:
            Lathe(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 0.0f}}, segments);
            Cap(m, 1.0f, 0.5f, true, segments);
            Cap(m, -1.0f, 0.5f, false, segments);
            break;
        case PrimitiveMesh::Cone: {
            // The side normal leans up by the slope: radius 0.5 over height 1.
            const glm::vec2 n = glm::normalize(glm::vec2(1.0f, 0.5f));
            Lathe(m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, {n, n}, segments);
            Cap(m, -0.5f, 0.5f, false, segments);
            break;
        }
        // Four fixed corners; `segments` has no effect on this shape or on the box.
        case PrimitiveMesh::Plane: {
            const glm::vec3 n(0.0f, 1.0f, 0.0f);
            const uint32_t a = Add(m, {-5.0f, 0.0f, 5.0f}, n), b = Add(m, {5.0f, 0.0f, 5.0f}, n),
                           c = Add(m, {5.0f, 0.0f, -5.0f}, n), d = Add(m, {-5.0f, 0.0f, -5.0f}, n);
            Quad(m, a, b, c, d);
            break;
        }
    }
    return m;
}

}  // namespace engine::render
