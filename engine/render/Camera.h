#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// A perspective view from its entity's world pose, looking along the entity's +Z with +Y up.
// The first active camera (in creation order) is the one that renders.
class Camera : public Component {
public:
    RAGTAG_COMPONENT(Camera)

    float verticalFov = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;     // metres
    float farPlane = 500.0f;    // metres

    // verticalFov kept to the range a projection can have (1-179 degrees); every use of the
    // field of view (projection, screen rays, level of detail) goes through this.
    float ClampedVerticalFov() const;
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The world point at `depth` metres along the ray through a pixel (origin top-left).
    glm::vec3 ScreenToWorld(const glm::vec2& pixel, const glm::vec2& screenSize, float depth) const;
    // Pixel of a world point (origin top-left) and its distance in front of the camera
    // (negative when behind), as {x, y, depth}.
    glm::vec3 WorldToScreen(const glm::vec3& point, const glm::vec2& screenSize) const;
};

}  // namespace engine::render
