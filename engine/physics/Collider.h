#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class Body;
namespace physics_detail {
struct ColliderState;
struct PhysicsState;
}  // namespace physics_detail

enum class ColliderKind { Box, Sphere, Capsule, Mesh };
enum class Axis { X, Y, Z };

// A shape on an entity. Solid colliders under a body (on its entity or on children without a
// body of their own) form that body's shape; others are static. A trigger never pushes: it
// reports what enters, stays in and leaves it, and follows its entity every step. Sizes are
// in the entity's frame and scaled by its world scale when the collider joins the world; a
// collider inside a body keeps the offset from the body it had then (call Rebuild after
// moving it). The collider's layer is its entity's (for a body's shape: the body entity's).
class Collider : public Component {
public:
    glm::vec3 centre{0.0f};  // offset in the entity's frame, metres
    bool overlapOnly = false;

    ~Collider() override;

    virtual ColliderKind Kind() const = 0;
    // The body that moves this collider, or nullptr (static, or not in a physics world).
    Body* OwningBody() const;
    // Changes shape settings after OnCreate: call once the fields are set.
    void Rebuild();
    void SetOverlapOnly(bool value);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::PhysicsState;
    physics_detail::ColliderState* state = nullptr;  // set while in a physics world
};

class BoxCollider final : public Collider {
public:
    RAGTAG_COMPONENT(BoxCollider)
    glm::vec3 size{1.0f};  // full edge lengths, metres
    ColliderKind Kind() const override { return ColliderKind::Box; }
};

class SphereCollider final : public Collider {
public:
    RAGTAG_COMPONENT(SphereCollider)
    float radius = 0.5f;
    ColliderKind Kind() const override { return ColliderKind::Sphere; }
};

// A cylinder with hemispherical ends along `axis`; `height` is the full length, ends included.
class CapsuleCollider final : public Collider {
public:
    RAGTAG_COMPONENT(CapsuleCollider)
    float radius = 0.5f;
    float height = 2.0f;
    Axis axis = Axis::Y;
    ColliderKind Kind() const override { return ColliderKind::Capsule; }
};

// A static triangle mesh (arena ground, walls). Always static: under a body it is ignored
// with one log line.
class MeshCollider final : public Collider {
public:
    RAGTAG_COMPONENT(MeshCollider)
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;  // three vertex indices per triangle
    ColliderKind Kind() const override { return ColliderKind::Mesh; }
};

}  // namespace engine
