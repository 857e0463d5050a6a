#include "tools/iconbake/UnitShape.h"

#include <array>
#include <limits>

#include <glm/common.hpp>

#include "engine/physics/Body.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Entity.h"
#include "game/units/Movement.h"

namespace iconbake {

namespace {
// Coarse rings are enough: the points bound the silhouette to well under a pixel's worth of
// the margin every shot leaves.
constexpr int SEGMENTS = 16;

// Local-space vertices of a primitive, built for all kinds on the first call and shared
// afterwards. The enum value is the index, so the values must run from 0 to PRIMITIVE_MESH_COUNT -
// 1.
const std::vector<glm::vec3>& Corners(engine::render::PrimitiveMesh mesh) {
    static const auto table = [] {
        std::array<std::vector<glm::vec3>, engine::render::PRIMITIVE_MESH_COUNT> out;
        for (int i = 0; i < engine::render::PRIMITIVE_MESH_COUNT; ++i)
            for (const engine::render::MeshVertex& v :
                 engine::render::BuildPrimitive(static_cast<engine::render::PrimitiveMesh>(i), SEGMENTS).vertices)
                out[static_cast<size_t>(i)].push_back(v.position);
        return out;
    }();
    return table[static_cast<size_t>(mesh)];
}

struct Bounds {
    // Starts inside out so that the first point replaces both corners; with no points, low stays
    // above high.
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

Bounds BoundsOf(const std::vector<glm::vec3>& points) {
    Bounds b;
    for (const glm::vec3& p : points) {
        b.low = glm::min(b.low, p);
        b.high = glm::max(b.high, p);
    }
    return b;
}
}  // namespace

UnitShape MeasureUnit(const engine::Entity& root) {
    UnitShape shape;
    const auto* movement = root.GetComponent<game::Movement>();
    const engine::render::MeshVisual* slotOwner = movement ? movement->smr.Get() : nullptr;
    struct Mesh {
        const engine::Entity* entity;
        bool isBody;
        std::vector<glm::vec3> points;
    };
    std::vector<Mesh> meshes;
    for (const engine::render::MeshVisual* renderer : root.FindAllInChildren<engine::render::MeshVisual>()) {
        if (!renderer->IsRunning()) continue;
        const glm::mat4 world = engine::render::WorldMatrix(renderer->GetEntity());
        Mesh mesh{
            &renderer->GetEntity(), !slotOwner || renderer == slotOwner || renderer->slotsFrom.Get() == slotOwner, {}};
        for (const glm::vec3& corner : Corners(renderer->mesh))
            mesh.points.emplace_back(world * glm::vec4(corner, 1.0f));
        meshes.push_back(std::move(mesh));
    }

    // The head: the body mesh reaching highest; what hangs below its bone is worn on the head.
    const engine::Entity* headBone = nullptr;
    float top = std::numeric_limits<float>::lowest();
    for (const Mesh& m : meshes)
        if (m.isBody)
            if (const float t = BoundsOf(m.points).high.y; t > top) {
                top = t;
                headBone = m.entity->Parent();
            }
    if (headBone == &root) headBone = nullptr;  // a flat unit has no head bone to speak of
    auto onHead = [&](const engine::Entity* e) {
        for (; headBone && e; e = e->Parent())
            if (e == headBone) return true;
        return false;
    };

    for (const Mesh& m : meshes) {
        shape.all.insert(shape.all.end(), m.points.begin(), m.points.end());
        std::vector<glm::vec3>& part = m.isBody ? shape.body : onHead(m.entity) ? shape.headgear : shape.held;
        part.insert(part.end(), m.points.begin(), m.points.end());
    }
    if (shape.all.empty()) return shape;
    const Bounds body = BoundsOf(shape.body);
    shape.bodyTop = body.high.y;
    shape.waist =
        movement && movement->hip ? movement->hip->GetEntity().WorldPosition() : (body.low + body.high) * 0.5f;
    return shape;
}

FrameContent IconContent(const UnitShape& shape) { return {shape.all, shape.all}; }

FrameContent PortraitContent(const UnitShape& shape) {
    auto above = [&](const glm::vec3& p) { return p.y >= shape.waist.y; };
    FrameContent content;
    for (const glm::vec3& p : shape.body)
        if (above(p)) content.across.push_back(p);
    // Copied before headgear and held items join, so a wide hat or a spear cannot pull the
    // portrait off the body's centre.
    content.upright = content.across;
    for (const glm::vec3& p : shape.headgear)
        if (above(p)) content.upright.push_back(p);
    // Tested point by point: with the head top at 1.8, a spear keeps its corners up to 1.9 and
    // loses those above.
    for (const glm::vec3& p : shape.held)
        if (above(p) && p.y <= shape.bodyTop + HELD_ITEM_ALLOWANCE) content.upright.push_back(p);
    // The waist itself marks the lower edge even where no mesh has a corner at that height.
    content.upright.push_back(shape.waist);
    // FitEye needs at least one point in each set; upright already has the waist.
    if (content.across.empty()) content.across.push_back(shape.waist);
    return content;
}

}  // namespace iconbake
