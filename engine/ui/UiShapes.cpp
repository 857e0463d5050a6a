/*
 * Builds convex outlines in a rect's own units and cuts them down to the part that a fill covers.
 * RoundedRect makes the outline, and FillPieces slices such an outline with one half-plane for a
 * straight fill or two per wedge for a radial one. The clipping keeps the winding of its input, so
 * counter-clockwise outlines give counter-clockwise pieces. Rounded outlines and clipped results
 * pass through WithoutRepeats, which returns an empty polygon once too few points remain. Nothing
 * is stored between calls.
 */
#include "engine/ui/UiShapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui::shapes {

namespace {

// Drops points that repeat their predecessor (a radius of half a side makes two arcs meet):
// a zero-length edge gives the anti-aliased fill a broken normal and a visible spike.
Polygon WithoutRepeats(Polygon polygon, float epsilon) {
    Polygon out;
    out.reserve(polygon.size());
    for (glm::vec2 p : polygon) {
        if (!out.empty()) {
            const glm::vec2 d = p - out.back();
            if (d.x * d.x + d.y * d.y <= epsilon * epsilon) continue;
        }
        out.push_back(p);
    }
    // The last point also joins the first, so points at the end that coincide with the start are
    // dropped as well.
    while (out.size() > 1) {
        const glm::vec2 d = out.back() - out.front();
        if (d.x * d.x + d.y * d.y > epsilon * epsilon) break;
        out.pop_back();
    }
    // Fewer than three points enclose no area; the empty result is what FillPieces tests for to
    // skip a wedge.
    return out.size() >= 3 ? out : Polygon{};
}

}  // namespace

Polygon RoundedRect(glm::vec2 min, glm::vec2 max, float radius, int segments) {
    const glm::vec2 size = max - min;
    // Needs min <= max on both axes, because std::clamp requires its bounds in order.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    // Fewer than one segment also gives square corners, which keeps the division by `segments`
    // below away from zero.
    if (radius <= 0.0f || segments < 1) return {min, {max.x, min.y}, max, {min.x, max.y}};
    Polygon out;
    // Both ends of each arc are stored, so 8 segments make 9 points per corner and 36 in all.
    out.reserve(4 * (segments + 1));
    // Corner centres counter-clockwise from the bottom-right, each arc a quarter turn.
    const glm::vec2 centres[4] = {{max.x - radius, min.y + radius},
                                  {max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius},
                                  {min.x + radius, min.y + radius}};
    constexpr float quarter = 0.5f * std::numbers::pi_v<float>;
    for (int corner = 0; corner < 4; ++corner) {
        // The arcs start at -90, 0, 90 and 180 degrees. The straight sides need no points of their
        // own: each runs from the end of one arc to the start of the next.
        const float start = -quarter + corner * quarter;
        for (int i = 0; i <= segments; ++i) {
            const float a = start + quarter * static_cast<float>(i) / static_cast<float>(segments);
            out.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    // The tolerance grows with the rect: a longer side of 200 merges points within 0.02.
    return WithoutRepeats(std::move(out), 1e-4f * std::max(size.x, size.y));
}

// Walks the edges once, keeping the inside points and adding a point wherever an edge crosses the
// line.
Polygon ClipHalfPlane(const Polygon& polygon, glm::vec2 point, glm::vec2 normal) {
    Polygon out;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % n];
        const float da = glm::dot(a - point, normal);
        const float db = glm::dot(b - point, normal);
        if (da >= 0.0f) out.push_back(a);
        // The distances have different signs here, so da - db cannot be zero. With da = 3 and db =
        // -1 the crossing lies 3/4 of the way from a to b. If a lies on the line and b outside, a
        // is added twice and WithoutRepeats removes the copy.
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    // Rounding error grows with distance from the origin, so the tolerance follows the largest
    // coordinate: 500 gives 0.005, and anything up to 1 gives 0.00001.
    float extent = 0.0f;
    for (glm::vec2 p : polygon) extent = std::max({extent, std::abs(p.x), std::abs(p.y)});
    return WithoutRepeats(std::move(out), 1e-5f * std::max(extent, 1.0f));
}

// Sums the cross product of each edge's end points: a counter-clockwise unit square gives 2, an
// empty polygon 0.
float SignedArea2(const Polygon& polygon) {
    float area = 0.0f;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

std::vector<Polygon> FillPieces(const Polygon& shape, glm::vec2 min, glm::vec2 max, UiFillKind method, int origin,
                                bool clockwise, float amount) {
    // A full radial fill leaves here as one uncut piece and never reaches the wedge code.
    if (method == UiFillKind::None || amount >= 1.0f) return {shape};
    if (amount <= 0.0f) return {};
    const glm::vec2 size = max - min;
    switch (method) {
        case UiFillKind::Horizontal:
            // Origin 1 fills from the max side, any other value from the min side. For x from 0 to
            // 100 and an amount of 0.25, that keeps x >= 75 or x <= 25.
            return {origin == 1 ? ClipHalfPlane(shape, {max.x - amount * size.x, 0.0f}, {1.0f, 0.0f})
                                : ClipHalfPlane(shape, {min.x + amount * size.x, 0.0f}, {-1.0f, 0.0f})};
        case UiFillKind::Vertical:
            return {origin == 1 ? ClipHalfPlane(shape, {0.0f, max.y - amount * size.y}, {0.0f, 1.0f})
                                : ClipHalfPlane(shape, {0.0f, min.y + amount * size.y}, {0.0f, -1.0f})};
        default:
            break;
    }
    // Radial: the counter-clockwise sweep [from, to] around the centre, cut into quarter turns
    // so each wedge (two half-planes) keeps the piece convex.
    constexpr float pi = std::numbers::pi_v<float>;
    // Origins 0 to 3 start at the top, right, bottom and left; other values are clamped to the
    // nearest of these.
    const float startAngles[4] = {0.5f * pi, 0.0f, -0.5f * pi, pi};
    const float start = startAngles[std::clamp(origin, 0, 3)];
    const float sweep = amount * 2.0f * pi;
    // The range is stored counter-clockwise in both cases, so a clockwise fill ends at the start
    // angle. A clockwise quarter from the top covers 0 to 90 degrees.
    const float from = clockwise ? start - sweep : start;
    const float to = clockwise ? start : start + sweep;
    const glm::vec2 centre = (min + max) * 0.5f;
    std::vector<Polygon> pieces;
    // The small subtraction stops rounding from adding an extra wedge: 0.5 gives 2 pieces, while
    // 0.6 gives ceil(2.4) = 3 pieces of 72 degrees.
    const int count = static_cast<int>(std::ceil(sweep / (0.5f * pi) - 1e-4f));
    for (int i = 0; i < count; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(count);
        const float b = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(count);
        const glm::vec2 da{std::cos(a), std::sin(a)};
        const glm::vec2 db{std::cos(b), std::sin(b)};
        // The first normal keeps what lies counter-clockwise of ray a, the second what lies
        // clockwise of ray b.
        Polygon piece = ClipHalfPlane(shape, centre, {-da.y, da.x});
        piece = ClipHalfPlane(piece, centre, {db.y, -db.x});
        if (!piece.empty()) pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace engine::ui::shapes
