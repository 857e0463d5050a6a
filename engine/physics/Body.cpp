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
    if (btRigidBody* r = RigidOf(state)) return ToGlm(r->getLinearVelocity());
    return velocity;
}

void Body::SetVelocity(const glm::vec3& value) {
    // Positions advance with the velocity after each step's velocity update, so a body keeps
    // the velocity it had half a step earlier; starting it half a step of gravity behind
    // makes a launched body follow the exact parabola instead of dropping g·t·h/2 below it.
    glm::vec3 stored = value;
    if (useGravity && !isKinematic) {
        const PhysicsWorld* physics = Physics(GetWorld());
        const glm::vec3 gravity = physics ? physics->Gravity() : glm::vec3(0.0f, PhysicsWorld::GRAVITY, 0.0f);
        stored -= 0.5f * Time::FIXED_STEP * gravity;
    }
    SetStepVelocity(stored);
}

void Body::SetStepVelocity(const glm::vec3& value) {
    velocity = value;
    if (btRigidBody* r = RigidOf(state); r && !isKinematic && !held) {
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
    if (btRigidBody* r = RigidOf(state); r && !isKinematic && !held) {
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
        const btTransform pose(ToBt(GetEntity().WorldRotation()), ToBt(GetEntity().WorldPosition()));
        r->setWorldTransform(pose);
        r->setInterpolationWorldTransform(pose);
        r->activate(true);
        state->writtenPosition = GetEntity().WorldPosition();
        state->writtenRotation = GetEntity().WorldRotation();
        if (r->isInWorld()) state->world->dynamics->updateSingleAabb(r);
    }
}

void Body::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic || held) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingForce += force * mass;
            break;
        case ForceMode::Impulse:
            SetStepVelocity(Velocity() + force / mass);
            break;
        case ForceMode::VelocityChange:
            SetStepVelocity(Velocity() + force);
            break;
    }
}

void Body::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(GetEntity().WorldRotation() * localForce, mode);
}

void Body::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (isKinematic || held) return;
    btRigidBody* r = RigidOf(state);
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
        case ForceMode::VelocityChange:
            // Per unit of inertia: the angular acceleration (or velocity change) itself.
            if (mode == ForceMode::Acceleration)
                pendingTorque += r ? ToGlm(r->getInvInertiaTensorWorld().inverse() * ToBt(torque)) : torque * mass;
            else
                SetAngularVelocity(AngularVelocity() + torque);
            break;
        case ForceMode::Impulse:
            if (r) SetAngularVelocity(AngularVelocity() + ToGlm(r->getInvInertiaTensorWorld() * ToBt(torque)));
            break;
    }
}

void Body::AddForceAtPoint(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    const glm::vec3 arm = worldPoint - Position();
    AddForce(force, mode);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Impulse:
            AddTorque(glm::cross(arm, force), mode);
            break;
        case ForceMode::Acceleration:
            AddTorque(glm::cross(arm, force * mass), ForceMode::Force);
            break;
        case ForceMode::VelocityChange:
            AddTorque(glm::cross(arm, force * mass), ForceMode::Impulse);
            break;
    }
}

void Body::AddExplosionForce(float strength, const glm::vec3& centre, float radius, float upwardsModifier,
                             ForceMode mode) {
    if (isKinematic) return;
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
    const glm::vec3 apparent = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
    const glm::vec3 away = at - apparent;
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0.0f, 1.0f, 0.0f);
    AddForceAtPoint(direction * (strength * scale), at, mode);
    WakeUp();
}

void Body::SetFreezePosition(bool x, bool y, bool z) {
    freezePositionX = x;
    freezePositionY = y;
    freezePositionZ = z;
    if (btRigidBody* r = RigidOf(state)) {
        state->ApplySettings();
        r->setLinearVelocity(r->getLinearVelocity() * r->getLinearFactor());
    }
}

void Body::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX = x;
    freezeRotationY = y;
    freezeRotationZ = z;
    if (btRigidBody* r = RigidOf(state)) {
        state->ApplySettings();
        r->setAngularVelocity(r->getAngularVelocity() * r->getAngularFactor());
    }
}

void Body::SetKinematic(bool value) {
    if (value == isKinematic) return;
    isKinematic = value;
    if (PhysicsWorld* physics = Physics(GetWorld()); physics && state) physics->Changed(*this);
}

void Body::SetUseGravity(bool value) {
    useGravity = value;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetContinuousCollision(bool value) {
    continuousCollision = value;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetDrag(float perSecond) {
    drag = perSecond;
    if (RigidOf(state)) state->ApplySettings();
}

void Body::SetAngularDrag(float perSecond) {
    angularDrag = perSecond;
    if (RigidOf(state)) state->ApplySettings();
}

bool Body::IsSleeping() const {
    btRigidBody* r = RigidOf(state);
    return r && !isKinematic && !r->isActive();
}

void Body::WakeUp() {
    if (btRigidBody* r = RigidOf(state)) r->activate(true);
}

void Body::SetHeld(bool value) {
    if (value == held) return;
    held = value;
    pendingForce = pendingTorque = glm::vec3(0.0f);
    btRigidBody* r = RigidOf(state);
    if (!r) return;
    state->ApplyMass();
    r->setLinearVelocity(btVector3(0, 0, 0));
    r->setAngularVelocity(btVector3(0, 0, 0));
    if (!held && !isKinematic && r->isInWorld()) {
        state->world->dynamics->KeepMoving(*r);
        state->ApplySettings();  // gravity: Bullet gives a body added without mass none
    }
}

}  // namespace engine
