#include "engine/render/FxGeometry.h"

#include <algorithm>
#include <cstddef>

#include <glm/geometric.hpp>

#include "engine/render/LineVisual.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SpriteVisual.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/World.h"

namespace engine::render {

namespace {
struct Basis {
    glm::vec3 eye, right, up, forward;
};

// A camera's position and screen axes in world space, from its view matrix.
Basis FromView(const glm::mat4& view) {
    const glm::mat4 inv = glm::inverse(view);
    return {glm::vec3(inv[3]), glm::vec3(view[0][0], view[1][0], view[2][0]),
            glm::vec3(view[0][1], view[1][1], view[2][1]), -glm::vec3(view[0][2], view[1][2], view[2][2])};
}

// One piece's run of triangles in the frame's scratch vertices and its depth, sorted later as
// a whole; the texture is the sprite's own string, alive while the geometry is built.
struct Piece {
    float depth = 0.0f;
    size_t first = 0, count = 0;
    const std::string* texture = nullptr;
};

void Quad(std::vector<FxVertex>& out, const glm::vec3& centre, const glm::vec3& halfRight, const glm::vec3& halfUp,
          const glm::vec4& color, FxShape shape) {
    const float s = static_cast<float>(shape);
    const FxVertex a{centre - halfRight - halfUp, {0, 0, s}, color}, b{centre + halfRight - halfUp, {1, 0, s}, color},
        c{centre + halfRight + halfUp, {1, 1, s}, color}, d{centre - halfRight + halfUp, {0, 1, s}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A band through the points facing the eye, widths and colours per point.
void Ribbon(std::vector<FxVertex>& out, const std::vector<glm::vec3>& points, const std::vector<float>& widths,
            const std::vector<glm::vec4>& colors, const glm::vec3& eye) {
    const size_t n = points.size();
    if (n < 2) return;
    std::vector<glm::vec3> left(n), right(n);
    // Where the band has no direction (coinciding points, or a tangent towards the eye) it
    // keeps the side of the point before, so it never narrows to nothing there.
    glm::vec3 lastSide(0.0f);
    bool haveSide = false;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        const glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float len = glm::length(side);
        if (len > 1e-6f) {
            lastSide = side / len;
            if (!haveSide)  // the leading points without a direction take the first side found
                for (size_t j = 0; j < i; ++j) {
                    left[j] = points[j] - lastSide * (widths[j] * 0.5f);
                    right[j] = points[j] + lastSide * (widths[j] * 0.5f);
                }
            haveSide = true;
        }
        left[i] = points[i] - lastSide * (widths[i] * 0.5f);
        right[i] = points[i] + lastSide * (widths[i] * 0.5f);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const float v0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float v1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const FxVertex a{left[i], {0, v0, 0}, colors[i]}, b{right[i], {1, v0, 0}, colors[i]},
            c{right[i + 1], {1, v1, 0}, colors[i + 1]}, d{left[i + 1], {0, v1, 0}, colors[i + 1]};
        out.insert(out.end(), {a, b, c, a, c, d});
    }
}
}  // namespace

FxGeometry BuildFxGeometry(const World& world, const glm::mat4& view) {
    FxGeometry fx;
    const RenderLists* lists = FindRenderLists(world);
    if (!lists) return fx;
    const Basis cam = FromView(view);
    std::vector<FxVertex> scratch;  // every blended piece's vertices, in the order they were made
    std::vector<Piece> pieces;
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - cam.eye, cam.forward); };
    // Records the vertices added to `scratch` since `first` as one piece.
    auto addPiece = [&](float depth, size_t first, const std::string* texture = nullptr) {
        if (scratch.size() > first) pieces.push_back({depth, first, scratch.size() - first, texture});
    };

    for (const SpriteVisual* s : lists->sprites.Items()) {
        if (s->IsDestroyed()) continue;
        const Entity& e = s->GetEntity();
        const glm::vec3 scale = e.WorldScale();
        const size_t first = scratch.size();
        Quad(scratch, e.WorldPosition(), cam.right * (s->size.x * scale.x * 0.5f),
             cam.up * (s->size.y * scale.y * 0.5f), s->color,
             s->texture.empty() ? FxShape::SoftDisc : FxShape::Textured);
        addPiece(depthOf(e.WorldPosition()), first, s->texture.empty() ? nullptr : &s->texture);
    }

    for (const ParticleSystem* ps : lists->particles.Items()) {
        if (ps->IsDestroyed()) continue;
        const size_t first = scratch.size();
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            Quad(ps->additive ? fx.additive : scratch, p.position, cam.right * (p.size * 0.5f),
                 cam.up * (p.size * 0.5f), p.color, FxShape::SoftDisc);
            ++fx.particles;
        }
        addPiece(depthOf(ps->GetEntity().WorldPosition()), first);
    }

    for (const TrailVisual* t : lists->trails.Items()) {
        if (t->IsDestroyed()) continue;
        const auto& pts = t->Points();
        if (pts.size() < 2) continue;
        std::vector<glm::vec3> positions;
        std::vector<float> widths;
        std::vector<glm::vec4> colors;
        for (const TrailVisual::Point& p : pts) {
            const float u = t->time > 0.0f ? std::clamp(p.age / t->time, 0.0f, 1.0f) : 0.0f;
            positions.push_back(p.position);
            widths.push_back(t->width + (t->endWidth - t->width) * u);
            colors.push_back(t->color + (t->endColor - t->color) * u);
        }
        const size_t first = scratch.size();
        Ribbon(scratch, positions, widths, colors, cam.eye);
        addPiece(depthOf(pts.back().position), first);
    }

    for (const LineVisual* l : lists->lines.Items()) {
        if (l->IsDestroyed()) continue;
        const glm::vec3 a = l->WorldStart(), b = l->WorldEnd();
        const size_t first = scratch.size();
        Ribbon(scratch, {a, b}, {l->width, l->width}, {l->color, l->color}, cam.eye);
        addPiece(depthOf((a + b) * 0.5f), first);
    }

    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.depth > b.depth; });
    fx.blended.reserve(scratch.size());
    for (const Piece& piece : pieces) {
        if (piece.texture) fx.textured.push_back({*piece.texture, fx.blended.size()});
        const auto from = scratch.begin() + static_cast<std::ptrdiff_t>(piece.first);
        fx.blended.insert(fx.blended.end(), from, from + static_cast<std::ptrdiff_t>(piece.count));
    }
    return fx;
}

}  // namespace engine::render
