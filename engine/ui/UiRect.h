#pragma once

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

// A rectangle of the UI canvas, placed relative to its parent rectangle. Anchors and pivot are
// fractions of the parent's size (0,0 bottom-left, 1,1 top-right). With both anchors at one
// point, `anchorOffset` is the offset of the pivot from that point and `size` the size in
// canvas units; with anchors apart, the rectangle stretches and `size` is added to the span.
// Local scale and the rotation about the screen normal come from the entity's local transform;
// the entity's local z is the third component of the anchored 3D position.
class UiRect : public Component {
public:
    RAGTAG_COMPONENT(UiRect)

    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchorOffset{0.0f, 0.0f};  // canvas units
    glm::vec2 size{100.0f, 100.0f};      // canvas units (a size delta when anchors stretch)
};

}  // namespace engine::ui
