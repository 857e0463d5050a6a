/*
 * Gathers a scene's static colliders into one list of world-space triangles with its bounds.
 * CollectStaticGeometry filters the colliders and sends each to the function for its shape, and
 * these all append to the same result through one GeometryWriter. A shape adds its vertices first
 * and then builds triangles from the indices it got back. Winding matters throughout, because the
 * slope of a face is read from it.
 */
#include "engine/navigation/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Scene.h"

namespace engine::nav {

namespace {

// Rings per hemisphere and points per ring of a rounded shape: fine enough for the 0.2 m
// voxels, which round the outline anyway.
constexpr int HEMISPHERE_RINGS = 3;
// Together these give steps of 30 degrees, both around a ring and from one ring to the next.
constexpr int RING_POINTS = 12;

// Appends to a NavGeometry it does not own, which has to outlive it.
class GeometryWriter {
public:
    explicit GeometryWriter(NavGeometry& out) : out(out) {}

    int Vertex(const glm::vec3& p) {
        out.vertices.insert(out.vertices.end(), {p.x, p.y, p.z});
        // The index counts vertices, not floats: after the third vertex there are 9 floats, and 9
        // / 3 - 1 = 2.
        return static_cast<int>(out.vertices.size() / 3) - 1;
    }
    // Leaves out slivers: Recast cannot take a slope from a triangle with no area.
    // With faceUp, a triangle facing down is turned over: a triangle mesh is a surface that
    // physics collides with from either side, so its authored winding says nothing.
    void Triangle(int a, int b, int c, bool faceUp = false) {
        const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
        // Its length is twice the triangle's area, and it points to the side from which a, b, c
        // run counter-clockwise.
        const glm::vec3 normal = glm::cross(pb - pa, pc - pa);
        if (glm::length(normal) < 1e-8f) return;
        // Swapping two corners reverses the winding and with it the normal; upright triangles,
        // where y is 0, stay as they are.
        if (faceUp && normal.y < 0.0f) std::swap(b, c);
        out.triangles.insert(out.triangles.end(), {a, b, c});
    }

private:
    glm::vec3 At(int i) const { return {out.vertices[3 * i], out.vertices[3 * i + 1], out.vertices[3 * i + 2]}; }
    NavGeometry& out;
};

void AddBox(GeometryWriter& w, const Entity& e, const BoxCollider& box) {
    const glm::vec3 half = box.size * 0.5f;
    std::array<int, 8> v{};
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the positive side in x, y and z. Corner 6 is binary 110, so it
        // lies at (-x, +y, +z).
        const glm::vec3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        v[i] = w.Vertex(e.LocalToWorldPoint(box.centre + corner));
    }
    // Counter-clockwise seen from outside (Recast reads the slope from the winding).
    constexpr int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    // Each face is cut along the diagonal from its first to its third corner. The top face is {2,
    // 6, 7, 3}, the four corners with bit 1 set.
    for (const auto& f : faces) {
        w.Triangle(v[f[0]], v[f[1]], v[f[2]]);
        w.Triangle(v[f[0]], v[f[2]], v[f[3]]);
    }
}

// A capsule along local `axis` through `centre`: a cylinder of `halfLength` either side with
// hemispherical ends; a sphere when halfLength is 0.
void AddRounded(GeometryWriter& w, const Entity& e, const glm::vec3& centre, float radius, float halfLength,
                Axis axis) {
    // Places a point given along and across the axis in local space. The cross directions are
    // ordered so that (along, a, b) is right-handed for each axis, which is why Y has b before a;
    // otherwise the triangles of some capsules would face inwards.
    const auto local = [&](float along, float a, float b) {
        switch (axis) {
            case Axis::X:
                return centre + glm::vec3(along, a, b);
            case Axis::Z:
                return centre + glm::vec3(a, b, along);
            case Axis::Y:
                break;
        }
        return centre + glm::vec3(b, along, a);
    };
    std::vector<int> rings;
    int ringCount = 0;
    for (int hemisphere = 0; hemisphere < 2; ++hemisphere) {
        for (int i = 0; i <= HEMISPHERE_RINGS; ++i) {
            // From the bottom pole up to the equator, then from the equator up to the top pole.
            const float lat = hemisphere == 0 ? -glm::half_pi<float>() * (1.0f - float(i) / HEMISPHERE_RINGS)
                                              : glm::half_pi<float>() * float(i) / HEMISPHERE_RINGS;
            // Moves the two hemispheres apart, so the strip between their equator rings becomes
            // the cylinder wall. In a sphere both equators coincide, and the triangles between
            // them are left out as slivers.
            const float along = radius * std::sin(lat) + (hemisphere == 0 ? -halfLength : halfLength);
            // Practically zero at a pole, where the whole ring falls onto one point.
            const float ringRadius = radius * std::cos(lat);
            for (int j = 0; j < RING_POINTS; ++j) {
                const float lon = glm::two_pi<float>() * float(j) / RING_POINTS;
                rings.push_back(w.Vertex(
                    e.LocalToWorldPoint(local(along, ringRadius * std::cos(lon), ringRadius * std::sin(lon)))));
            }
            ++ringCount;
        }
    }
    for (int r = 0; r + 1 < ringCount; ++r) {
        for (int j = 0; j < RING_POINTS; ++j) {
            // Wraps round, so point 11 joins point 0 and closes the ring.
            const int k = (j + 1) % RING_POINTS;
            const int a = rings[r * RING_POINTS + j], b = rings[r * RING_POINTS + k];
            const int c = rings[(r + 1) * RING_POINTS + j], d = rings[(r + 1) * RING_POINTS + k];
            // The two halves of the quad between neighbouring rings, both wound to face outwards.
            w.Triangle(a, d, c);
            w.Triangle(a, b, d);
        }
    }
}

void AddMesh(GeometryWriter& w, const Entity& e, const MeshCollider& mesh) {
    // Translates the collider's own vertex numbers into positions in the shared list, which may
    // already hold other shapes.
    std::vector<int> index(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        index[i] = w.Vertex(e.LocalToWorldPoint(mesh.centre + mesh.vertices[i]));
    const int count = static_cast<int>(mesh.vertices.size());
    // The bound t + 2 ignores an incomplete triple at the end.
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // A triangle that names a vertex the mesh does not have is skipped, and the rest of the
        // mesh is still used.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        w.Triangle(index[a], index[b], index[c], true);
    }
}

}  // namespace

NavGeometry CollectStaticGeometry(const Scene& scene) {
    NavGeometry out;
    GeometryWriter writer(out);
    for (const auto& owned : scene.Entities()) {
        const Entity* e = owned.get();
        if (!e || !e->IsActiveInTree() || e->FindInParents<Body>()) continue;
        for (const Collider* c : e->GetComponents<Collider>()) {
            if (!c->IsEnabled() || c->overlapOnly) continue;
            switch (c->Kind()) {
                case ColliderKind::Box:
                    AddBox(writer, *e, static_cast<const BoxCollider&>(*c));
                    break;
                case ColliderKind::Sphere: {
                    const auto& s = static_cast<const SphereCollider&>(*c);
                    AddRounded(writer, *e, s.centre, s.radius, 0.0f, Axis::Y);
                    break;
                }
                case ColliderKind::Capsule: {
                    const auto& s = static_cast<const CapsuleCollider&>(*c);
                    // The height includes both round ends: height 2 and radius 0.5 leave a half
                    // length of 0.5. A capsule no taller than its diameter becomes a sphere.
                    AddRounded(writer, *e, s.centre, s.radius, std::max(0.0f, s.height * 0.5f - s.radius), s.axis);
                    break;
                }
                case ColliderKind::Mesh:
                    AddMesh(writer, *e, static_cast<const MeshCollider&>(*c));
                    break;
            }
        }
    }
    if (!out.vertices.empty()) {
        // Starting from a real vertex keeps the origin out of the bounds unless the geometry
        // reaches it. Without vertices they stay zero.
        out.min = out.max = {out.vertices[0], out.vertices[1], out.vertices[2]};
        for (size_t i = 0; i < out.vertices.size(); i += 3) {
            const glm::vec3 p{out.vertices[i], out.vertices[i + 1], out.vertices[i + 2]};
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
    }
    return out;
}

}  // namespace engine::nav
