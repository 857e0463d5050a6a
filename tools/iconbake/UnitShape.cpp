#include "tools/iconbake/UnitShape.h"

#include <array>
#include <limits>

#include <glm/common.hpp>

#include "engine/physics/Body.h"
#include "engine/render/MeshBatches.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Entity.h"
#include "game/units/Movement.h"

namespace iconbake {

namespace {
// Coarse rings are enough: the points bound the silhouette to well under a pixel's worth of
// the margin every shot leaves.
constexpr int SEGMENTS = 16;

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
    const engine::render::MeshRenderer* slotOwner = movement ? movement->smr.Get() : nullptr;
    for (const engine::render::MeshRenderer* renderer : root.GetComponentsInChildren<engine::render::MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled()) continue;
        const glm::mat4 world = engine::render::WorldMatrix(renderer->GetEntity());
        const bool isBody = !slotOwner || renderer == slotOwner || renderer->slotsFrom.Get() == slotOwner;
        for (const glm::vec3& corner : Corners(renderer->mesh)) {
            const glm::vec3 p(world * glm::vec4(corner, 1.0f));
            shape.all.push_back(p);
            if (isBody) shape.body.push_back(p);
        }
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
    const float ceiling = shape.bodyTop + HEADGEAR_ALLOWANCE;
    auto inBand = [&](const glm::vec3& p) { return p.y >= shape.waist.y && p.y <= ceiling; };
    FrameContent content;
    for (const glm::vec3& p : shape.body)
        if (inBand(p)) content.across.push_back(p);
    for (const glm::vec3& p : shape.all)
        if (inBand(p)) content.upright.push_back(p);
    // The waist itself marks the lower edge even where no mesh has a corner at that height.
    content.upright.push_back(shape.waist);
    if (content.across.empty()) content.across.push_back(shape.waist);
    return content;
}

}  // namespace iconbake
