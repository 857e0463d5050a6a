#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

// The root of a UI tree. Its entity covers the whole window; every UiRect below it is laid out
// in canvas units that are scaled to window pixels from a reference resolution. A UiCanvas
// below another one is a plain full-size node of the outer tree.
class UiCanvas : public Component {
public:
    RAGTAG_COMPONENT(UiCanvas)

    // Canvas units of the design: at this window size one unit is one pixel.
    glm::vec2 designSize{1920.0f, 1080.0f};
    // 0 scales with the window width, 1 with its height, in between blends the two
    // (logarithmically, so a window twice as wide and half as high keeps scale 1 at 0.5).
    float widthHeightBlend = 0.5f;
    // Canvases draw in ascending order (ties: creation order); the last drawn is topmost for
    // the pointer too.
    int sortOrder = 0;
};

}  // namespace engine::ui
