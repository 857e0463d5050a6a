#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Decode.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

// How much of an image is drawn: bars and cooldown dials.
enum class UiFillKind { None, Horizontal, Vertical, Radial };

// A filled rectangle: a sprite (a PNG below the content folder) or a plain colour, with
// optional rounded corners, a vertical shade, an outline and a soft drop shadow.
class UiImage : public UiGraphic {
public:
    RAGTAG_COMPONENT(UiImage)

    std::string sprite;  // content-relative PNG path ("sprites/star.png"); empty: plain colour

    UiFillKind fillKind = UiFillKind::None;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 top, 1 right, 2 bottom, 3 left.
    int fillStart = 0;
    bool fillsClockwise = true;  // radial fills only
    float fillFraction = 1.0f;   // 0..1

    float cornerRadius = 0.0f;  // canvas units; clamped to half the shorter side
    bool keepAspect = false;    // a sprite keeps its width:height inside the rect

    // The bottom edge is drawn in color * bottomTint, blending up to color at the top edge.
    glm::vec4 bottomTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // drawn when alpha > 0 and width > 0
    float outlineWidth = 0.0f;                       // canvas units, inside the edge
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};   // drawn when alpha > 0
    glm::vec2 shadowOffset{0.0f, -8.0f};             // canvas units (y up)
    float shadowSoftness = 12.0f;                    // canvas units the shadow spreads out
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::UiFillKind> {
    static constexpr std::array<std::string_view, 4> names{"None", "Horizontal", "Vertical", "Radial"};
};
}  // namespace engine
