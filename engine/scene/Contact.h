#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Entity;
class Component;

// One point where two colliders touch, in world space. The normal points from the other
// collider toward this one; the impulse is what the solver applied there (N·s).
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float impulse = 0.0f;
};

// What a trigger or collision step is told about the other side of a touch.
struct Contact {
    Ref<Entity> other;             // the entity that owns the other collider
    Ref<Component> otherCollider;  // the other collider component
    Ref<Component> ownCollider;    // this side's collider component
    std::vector<ContactPoint> points;
    glm::vec3 relativeVelocity{0.0f};  // this side's velocity minus the other's, m/s
};

}  // namespace engine
