#pragma once

#include <cstddef>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// A world-space quad at its entity's position that always faces the camera. Other code fades
// it through `color` (alpha). `texture` is a PNG path relative to the content folder; empty
// draws a soft round spot.
class SpriteVisual : public Component {
public:
    RAGTAG_COMPONENT(SpriteVisual)

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};  // sRGB as authored, alpha fades
    glm::vec2 size{1.0f, 1.0f};               // metres, before the entity's scale
    std::string texture;

    // List the component for drawing; a derived class that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listSlot = static_cast<size_t>(-1);  // index in the world's render lists
};

}  // namespace engine::render
