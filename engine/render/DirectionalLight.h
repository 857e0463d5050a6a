#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// Sunlight shining along its entity's +Z. The first active one lights the scene.
class DirectionalLight : public Component {
public:
    RAGTAG_COMPONENT(DirectionalLight)

    glm::vec3 color{1.0f, 0.96f, 0.9f};  // sRGB as authored; the renderer converts it to linear
    float intensity = 1.0f;
    bool shadows = true;
    float shadowDistance = 40.0f;  // metres around the camera's focus that the shadow map covers

    // The direction the light travels, in world space (unit length).
    glm::vec3 Direction() const;
};

}  // namespace engine::render
