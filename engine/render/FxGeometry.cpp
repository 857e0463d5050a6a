#include "engine/render/FxGeometry.h"

#include <algorithm>
#include <numeric>

#include <glm/geometric.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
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

// Triangles of one piece and its depth, sorted later as a whole.
struct Piece {
    float depth = 0.0f;
    std::vector<FxVertex> vertices;
    std::string texture;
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
    std::vector<Piece> pieces;
    auto depthOf = [&](const glm::vec3& p) { return glm::dot(p - cam.eye, cam.forward); };

    for (const SpriteRenderer* s : lists->sprites.Items()) {
        if (s->IsDestroyed()) continue;
        const Entity& e = s->GetEntity();
        const glm::vec3 scale = e.WorldScale();
        Piece piece;
        piece.depth = depthOf(e.WorldPosition());
        piece.texture = s->texture;
        Quad(piece.vertices, e.WorldPosition(), cam.right * (s->size.x * scale.x * 0.5f),
             cam.up * (s->size.y * scale.y * 0.5f), s->color,
             s->texture.empty() ? FxShape::SoftDisc : FxShape::Textured);
        pieces.push_back(std::move(piece));
    }

    for (const ParticleSystem* ps : lists->particles.Items()) {
        if (ps->IsDestroyed()) continue;
        Piece piece;
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            Quad(ps->additive ? fx.additive : piece.vertices, p.position, cam.right * (p.size * 0.5f),
                 cam.up * (p.size * 0.5f), p.color, FxShape::SoftDisc);
            ++fx.particles;
        }
        if (!piece.vertices.empty()) {
            piece.depth = depthOf(ps->GetEntity().WorldPosition());
            pieces.push_back(std::move(piece));
        }
    }

    for (const TrailRenderer* t : lists->trails.Items()) {
        if (t->IsDestroyed()) continue;
        const auto& pts = t->Points();
        if (pts.size() < 2) continue;
        std::vector<glm::vec3> positions;
        std::vector<float> widths;
        std::vector<glm::vec4> colors;
        for (const TrailRenderer::Point& p : pts) {
            const float u = t->time > 0.0f ? std::clamp(p.age / t->time, 0.0f, 1.0f) : 0.0f;
            positions.push_back(p.position);
            widths.push_back(t->width + (t->endWidth - t->width) * u);
            colors.push_back(t->color + (t->endColor - t->color) * u);
        }
        Piece piece;
        piece.depth = depthOf(pts.back().position);
        Ribbon(piece.vertices, positions, widths, colors, cam.eye);
        pieces.push_back(std::move(piece));
    }

    for (const LineRenderer* l : lists->lines.Items()) {
        if (l->IsDestroyed()) continue;
        const glm::vec3 a = l->WorldStart(), b = l->WorldEnd();
        Piece piece;
        piece.depth = depthOf((a + b) * 0.5f);
        Ribbon(piece.vertices, {a, b}, {l->width, l->width}, {l->color, l->color}, cam.eye);
        pieces.push_back(std::move(piece));
    }

    std::vector<size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return pieces[a].depth > pieces[b].depth; });
    for (size_t i : order) {
        if (!pieces[i].texture.empty()) fx.textured.push_back({pieces[i].texture, fx.blended.size()});
        fx.blended.insert(fx.blended.end(), pieces[i].vertices.begin(), pieces[i].vertices.end());
    }
    return fx;
}

}  // namespace engine::render
