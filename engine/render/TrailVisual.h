#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace engine::render {

// A ribbon drawn along the path its entity moved through in the last `time` seconds; it
// narrows and fades from `width`/`color` at the head to `endWidth`/`endColor` at the tail.
class TrailVisual : public Component {
public:
    RAGTAG_COMPONENT(TrailVisual)

    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f;  // seconds since it was laid
    };

    float time = 0.5f;          // seconds a point stays
    float width = 0.1f;         // metres at the head
    float endWidth = 0.0f;      // metres at the tail
    float minDistance = 0.05f;  // metres the entity must move before a new point is laid
    bool emitting = true;       // lays new points; existing ones age out either way
    glm::vec4 color{1.0f, 1.0f, 1.0f, 0.8f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

    // Oldest first; the head (the entity's current position) is the last point.
    const std::vector<Point>& Points() const { return points; }
    void Clear() { points.clear(); }

    void Advance(float dt);
    void OnFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    size_t listSlot = static_cast<size_t>(-1);  // index in the world's render lists
    std::vector<Point> points;
};

}  // namespace engine::render
