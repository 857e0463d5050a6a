#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

namespace physics_detail {
struct BodyState;
struct PhysicsState;
}  // namespace physics_detail

// A rigid body moved by the physics world. Its shape is made of the solid colliders on its
// entity and on children that have no body of their own; its centre of mass is the entity's
// origin. After each physics step the world writes the body's pose to its entity.
// Moving the entity from game code (or moving an ancestor) teleports the body there at the
// next step, keeping its velocity; a kinematic body follows its entity every step.
// Every setter may be called at any time, also before the body joins a physics world.
class Body : public Component {
public:
    RAGTAG_COMPONENT(Body)

    // Authored settings; after OnCreate use the setters.
    float mass = 1.0f;             // kg
    float linearDamping = 0.0f;    // linear velocity decay, 1/s (v' = -linearDamping · v)
    float angularDamping = 0.05f;  // angular velocity decay, 1/s
    bool affectedByGravity = true;
    bool kinematic = false;  // moved only by its entity, pushes others, ignores forces
    // Sweeps the body's motion each step so a fast small body (a projectile) cannot tunnel.
    bool continuousCollision = false;
    bool lockPositionX = false, lockPositionY = false, lockPositionZ = false;
    bool lockRotationX = false, lockRotationY = false, lockRotationZ = false;

    ~Body() override;

    // m/s: the body's motion over the last physics step (displacement / step).
    glm::vec3 Velocity() const;
    // Starts the body moving at this velocity now: a body under gravity launched with v
    // follows x(t) = x + v·t + g·t²/2 exactly at every step.
    void SetVelocity(const glm::vec3& value);
    glm::vec3 AngularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& value);
    float Mass() const { return mass; }
    void SetMass(float kg);
    // The body's pose (its entity's world pose while the body is in a world).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // Moves the body and its entity at once, keeping the velocity.
    void Teleport(const glm::vec3& position, const glm::quat& rotation);

    // A force (N) over the coming physics step.
    void ApplyForce(const glm::vec3& force);
    // A kick (N·s) that changes the velocity at once.
    void ApplyImpulse(const glm::vec3& impulse);
    // Adds `change` (m/s) to the velocity at once, whatever the mass.
    void AddVelocity(const glm::vec3& change);
    // A torque (N·m) over the coming physics step.
    void ApplyTorque(const glm::vec3& torque);
    // A force (N) at a world point over the coming step: it also turns the body.
    void ApplyForceAt(const glm::vec3& force, const glm::vec3& worldPoint);
    // A blast at `centre`: a force at the point of the body's colliders nearest the centre, away
    // from a point `lift` metres below the centre (so bodies are thrown up as well as away),
    // with `strength` falling linearly to zero at `radius` (full strength everywhere when radius
    // is 0); nothing beyond the radius.
    void ApplyBlast(float strength, const glm::vec3& centre, float radius, float lift = 0.0f);

    // Holds the position along world axes (each true axis keeps its coordinate); rotation
    // stays free unless frozen too. All false releases.
    void SetPositionLock(bool x, bool y, bool z);
    void SetRotationLock(bool x, bool y, bool z);
    void SetKinematic(bool value);
    bool IsKinematic() const { return kinematic; }
    void SetAffectedByGravity(bool value);
    void SetContinuousCollision(bool value);
    void SetLinearDamping(float perSecond);
    void SetAngularDamping(float perSecond);
    // A body at rest for a while sleeps; any push or velocity change wakes it.
    bool IsAsleep() const;
    void Wake();
    // Holds the body still where it is until let go: it neither falls nor is pushed (others
    // meet it as a fixed obstacle), keeps the touches it has and costs next to nothing per
    // step. Pushes and velocities set while held are dropped; letting go wakes it at rest.
    // Moving its entity still moves it. A held body counts as sleeping.
    void SetHeld(bool value);
    bool IsHeld() const { return held; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::PhysicsState;
    friend struct physics_detail::BodyState;

    void SetStepVelocity(const glm::vec3& value);

    physics_detail::BodyState* state = nullptr;  // set while the body is in a physics world
    bool held = false;
    // Pushes asked for before the body is in a world; applied when it joins.
    glm::vec3 pendingForce{0.0f}, pendingTorque{0.0f};
    glm::vec3 velocity{0.0f}, angularVelocity{0.0f};  // kept while out of a world
};

}  // namespace engine
