#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// The look of the world around the models: a sky gradient behind everything, the ambient
// light (a hemisphere: sky colour from above, ground colour from below) and distance fog.
// The first active one applies; without one the renderer uses these defaults.
class Environment : public Component {
public:
    RAGTAG_COMPONENT(Environment)

    glm::vec3 skyTop{0.28f, 0.50f, 0.82f};      // zenith colour
    glm::vec3 skyHorizon{0.78f, 0.86f, 0.93f};  // colour at the horizon
    glm::vec3 skyBottom{0.55f, 0.58f, 0.60f};   // below the horizon
    glm::vec3 ambientSky{0.45f, 0.52f, 0.62f};  // ambient light from above
    glm::vec3 ambientGround{0.28f, 0.25f, 0.22f};
    glm::vec3 fogColor{0.78f, 0.86f, 0.93f};
    float fogStart = 30.0f;  // metres from the camera where fog begins
    float fogEnd = 160.0f;   // metres where it is complete
};

}  // namespace engine::render
