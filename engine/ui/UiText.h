#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Decode.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

enum class UiTextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label drawn inside its rect. Every character any content file uses is in the font
// atlas; a character the atlas lacks is drawn as a space. Texts do not catch the pointer
// unless catchesPointer is set (a button's label lets the press through to the button).
class UiText : public UiGraphic {
public:
    RAGTAG_COMPONENT(UiText)

    UiText() { catchesPointer = false; }

    std::string text;        // UTF-8; '\n' breaks a line
    float fontSize = 36.0f;  // canvas units, the line's em height
    UiTextAlign alignment = UiTextAlign::Center;
    bool wrap = true;          // break lines at spaces and between CJK characters to fit the width
    float lineSpacing = 1.0f;  // multiple of the font's line height
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.0f};  // drawn when alpha > 0 and width > 0
    float outlineWidth = 0.0f;                       // canvas units
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};   // drawn when alpha > 0
    glm::vec2 shadowOffset{2.0f, -3.0f};             // canvas units (y up)
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::UiTextAlign> {
    static constexpr std::array<std::string_view, 9> names{"TopLeft", "Top",        "TopRight", "Left",       "Center",
                                                           "Right",   "BottomLeft", "Bottom",   "BottomRight"};
};
}  // namespace engine
