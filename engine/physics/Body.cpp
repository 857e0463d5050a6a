#include "engine/physics/Body.h"

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace engine {

using namespace physics_detail;

namespace {

// Null both without a state and with a state that has no rigid body, so callers need a single
// test.
btRigidBody* RigidOf(BodyState* state) { return state ? state->rigid.get() : nullptr; }

}  // namespace

Body::~Body() = default;

void Body::OnEnable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Add(*this);
}

void Body::OnDisable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Remove(*this);
}

glm::vec3 Body::Velocity() const {
    // Bullet changes the velocity as it steps, so the field serves only as the fallback without a
    // rigid body.
    if (btRigidBody* r = RigidOf(state)) return ToGlm(r->getLinearVelocity());
    return velocity;
}

void Body::SetVelocity(const glm::vec3& value) {
    // Positions advance with the velocity after each step's velocity update, so a body keeps
    // the velocity it had half a step earlier; starting it half a step of gravity behind
    // makes a launched body follow the exact parabola instead of dropping g·t·h/2 below it.
    glm::vec3 stored = value;
    if (affectedByGravity && !kinematic) {
        const PhysicsWorld* physics = Physics(GetWorld());
        const glm::vec3 gravity = physics ? physics->Gravity() : glm::vec3(0.0f, PhysicsWorld::GRAVITY, 0.0f);
        // For example, with a step of 0.02 s and gravity of -10, a launch at 5 m/s upwards stores
        // 5.1; the step's gravity makes it 4.9 and the body rises 0.098 m, just as 5·t - 5·t²
        // gives.
        stored -= 0.5f * Time::FIXED_STEP * gravity;
    }
    SetStepVelocity(stored);
}

// Sets the velocity without the half step of gravity. Impulses come here directly because they add
// to a velocity that already carries that shift; going through SetVelocity would apply it again
// with each push.
void Body::SetStepVelocity(const glm::vec3& value) {
    velocity = value;
    if (btRigidBody* r = RigidOf(state); r && !kinematic && !held) {
        // The linear factor takes out the speed along locked axes.
        r->setLinearVelocity(ToBt(value) * r->getLinearFactor());
        r->activate();
    }
}

glm::vec3 Body::AngularVelocity() const {
    if (btRigidBody* r = RigidOf(state)) return ToGlm(r->getAngularVelocity());
    return angularVelocity;
}

void Body::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity = value;
    if (btRigidBody* r = RigidOf(state); r && !kinematic && !held) {
        r->setAngularVelocity(ToBt(value) * r->getAngularFactor());
        r->activate();
    }
}

void Body::SetMass(float kg) {
    mass = kg;
    if (state && state->rigid) state->ApplyMass();
}

glm::vec3 Body::Position() const { return GetEntity().WorldPosition(); }
glm::quat Body::Rotation() const { return GetEntity().WorldRotation(); }

void Body::Teleport(const glm::vec3& position, const glm::quat& rotation) {
    GetEntity().SetWorldPose(position, rotation);
    if (btRigidBody* r = RigidOf(state)) {
        // The pose is read back from the entity, so the rigid body gets exactly what the entity
        // reports after the change.
        const btTransform pose(ToBt(GetEntity().WorldRotation()), ToBt(GetEntity().WorldPosition()));
        r->setWorldTransform(pose);
        r->setInterpolationWorldTransform(pose);
        r->activate(true);
        state->writtenPosition = GetEntity().WorldPosition();
        state->writtenRotation = GetEntity().WorldRotation();
        state->world->stirred = true;
        // Refreshes the bounds now, so queries made before the next step find the body at its new
        // place; a body outside the Bullet world has no bounds there to update.
        if (r->isInWorld()) state->world->dynamics->updateSingleAabb(r);
    }
}

void Body::ApplyForce(const glm::vec3& force) {
    if (kinematic || held) return;
    pendingForce += force;
}

void Body::ApplyImpulse(const glm::vec3& impulse) {
    if (kinematic || held) return;
    SetStepVelocity(Velocity() + impulse / mass);
}

void Body::AddVelocity(const glm::vec3& change) {
    if (kinematic || held) return;
    SetStepVelocity(Velocity() + change);
}

void Body::ApplyTorque(const glm::vec3& torque) {
    if (kinematic || held) return;
    pendingTorque += torque;
}

void Body::ApplyForceAt(const glm::vec3& force, const glm::vec3& worldPoint) {
    ApplyForce(force);
    ApplyTorque(glm::cross(worldPoint - Position(), force));
}

void Body::ApplyBlast(float strength, const glm::vec3& centre, float radius, float lift) {
    if (kinematic) return;
    // The push acts at the point of the body nearest the blast (its centre of mass when the
    // blast is inside it or the body has no collider).
    glm::vec3 at = Position();
    float nearest = glm::length(at - centre);
    bool inside = false;
    if (state) {
        for (const ColliderState* c : state->colliders) {
            const glm::vec3 p = ClosestPoint(*c, centre);
            const float d = glm::length(p - centre);
            if (d <= 1e-6f) inside = true;
            if (d < nearest) {
                nearest = d;
                at = p;
            }
        }
    }
    if (inside) at = Position();
    if (radius > 0.0f && nearest > radius) return;
    const float scale = radius > 0.0f ? 1.0f - nearest / radius : 1.0f;
    const glm::vec3 apparent = centre - glm::vec3(0.0f, lift, 0.0f);
    const glm::vec3 away = at - apparent;
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    ApplyForceAt(direction * (strength * scale), at);
    Wake();
}

void Body::SetPositionLock(bool x, bool y, bool z) {
    lockPositionX = x;
    lockPositionY = y;
    lockPositionZ = z;
    if (btRigidBody* r = RigidOf(state)) {
        // The settings go first, so the factor used next knows the new locks: a body moving at (3,
        // 4, 0) goes on at (3, 0, 0) once y is locked.
        state->ApplySettings();
        r->setLinearVelocity(r->getLinearVelocity() * r->getLinearFactor());
    }
}

void Body::SetRotationLock(bool x, bool y, bool z) {
    lockRotationX = x;
    lockRotationY = y;
    lockRotationZ = z;
    if (btRigidBody* r = RigidOf(state)) {
        state->ApplySettings();
        r->setAngularVelocity(r->getAngularVelocity() * r->getAngularFactor());
    }
}

void Body::SetKinematic(bool value) {
    if (value == kinematic) return;
    kinematic = value;
    // Unlike the plain settings, this switch goes through the physics world, and only when the
    // value really changes.
    if (PhysicsWorld* physics = Physics(GetWorld()); physics && state) physics->Changed(*this);
}

void Body::SetAffectedByGravity(bool value) {
    affectedByGravity = value;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetContinuousCollision(bool value) {
    continuousCollision = value;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetLinearDamping(float perSecond) {
    linearDamping = perSecond;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetAngularDamping(float perSecond) {
    angularDamping = perSecond;
    if (RigidOf(state)) state->ApplySettings();
}

bool Body::IsAsleep() const {
    btRigidBody* r = RigidOf(state);
    return r && !kinematic && !r->isActive();
}

void Body::Wake() {
    if (btRigidBody* r = RigidOf(state)) r->activate(true);
}

void Body::SetHeld(bool value) {
    if (value == held) return;
    held = value;
    // Pushes gathered before the switch must not act after it.
    pendingForce = pendingTorque = glm::vec3(0.0f);
    btRigidBody* r = RigidOf(state);
    if (!r) return;
    state->ApplyMass();
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    if (!held && !kinematic && r->isInWorld()) {
        // A body already on the moving list must not be added twice, which is what onMovingList
        // keeps track of.
        if (!state->onMovingList) state->world->dynamics->KeepMoving(*r);
        state->onMovingList = true;
        state->ApplySettings();  // gravity: Bullet gives a body added without mass none
    }
}

}  // namespace engine
