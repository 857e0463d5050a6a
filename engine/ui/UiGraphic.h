#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

// Something the canvas draws on a UiRect of the same entity: the base of images and texts.
// Its colour's alpha is what alpha fades change.
class UiGraphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // linear RGBA, multiplied into the drawing
    bool catchesPointer = true;               // takes part in the pointer ray cast
};

}  // namespace engine::ui
