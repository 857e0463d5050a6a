#pragma once

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// A flat band between two points that turns to face the camera (a rope, a laser).
class LineVisual : public Component {
public:
    RAGTAG_COMPONENT(LineVisual)

    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f, 0.0f, 1.0f};
    bool worldSpace = true;  // false: the points are in the entity's local space
    float width = 0.05f;     // metres
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    void SetPositions(const glm::vec3& a, const glm::vec3& b) {
        start = a;
        end = b;
    }
    // The two points in world space.
    glm::vec3 WorldStart() const;
    glm::vec3 WorldEnd() const;

    // List the component for drawing; a derived class that overrides them calls these.
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listSlot = static_cast<size_t>(-1);  // index in the world's render lists
};

}  // namespace engine::render
