#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

// Places the active UiRect children of its entity in a grid of equal cells, row by row from
// the top-left, instead of their own anchors and positions. With fitHeight the entity's own
// height becomes the height of the rows (a scroll area's content holding a level grid).
class UiGridLayout : public Component {
public:
    RAGTAG_COMPONENT(UiGridLayout)

    glm::vec2 cellSize{100.0f, 100.0f};  // canvas units
    glm::vec2 spacing{10.0f, 10.0f};     // between cells, canvas units
    glm::vec4 padding{0.0f};             // left, right, top, bottom, canvas units
    int columns = 0;                     // 0: as many as fit in the width
    bool centerColumns = true;           // centre the used columns in the width
    bool fitHeight = true;               // the entity's height follows its rows
};

}  // namespace engine::ui
