#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/UiImage.h"

// Polygon helpers for drawing UI images: rounded rectangles and the convex pieces of a
// partly filled image. Pure maths in a rect's own units (y up); the renderer maps the
// points to the screen.
namespace engine::ui::shapes {

using Polygon = std::vector<glm::vec2>;

// A rectangle with corners rounded by `radius` (clamped to half the shorter side), counter-
// clockwise, `segments` straight pieces per corner. A radius of 0 gives the 4 corners.
Polygon RoundedRect(glm::vec2 min, glm::vec2 max, float radius, int segments);

// The part of a convex polygon where dot(p - point, normal) >= 0 (still convex).
Polygon ClipHalfPlane(const Polygon& polygon, glm::vec2 point, glm::vec2 normal);

// The convex pieces of `shape` (a convex outline of the rect min..max) that a fill of
// `amount` covers. Radial fills sweep around the rect's centre and come in pieces of at most
// a quarter turn; the others are one piece. Empty when nothing is filled.
std::vector<Polygon> FillPieces(const Polygon& shape, glm::vec2 min, glm::vec2 max, UiFillKind method, int origin,
                                bool clockwise, float amount);

// Twice the signed area: positive when the points run counter-clockwise in a y-up frame.
float SignedArea2(const Polygon& polygon);

}  // namespace engine::ui::shapes
