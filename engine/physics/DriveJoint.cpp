/*
 * Keeps the joint registered with its world's physics while enabled, and reports a change of
 * connected body at once.
 */
#include "engine/physics/DriveJoint.h"

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

DriveJoint::~DriveJoint() = default;

void DriveJoint::SetOtherBody(Body* body) {
    // Must be read before the assignment below: only going from a held body to nullptr counts as a
    // release, and connecting a body clears it.
    const bool wasHolding = otherBody.Get() != nullptr;
    otherBody = body;
    released = !body && wasHolding;
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Changed(*this);
}

void DriveJoint::SetLinearMotion(JointMotion x, JointMotion y, JointMotion z) {
    moveX = x;
    moveY = y;
    moveZ = z;
}

void DriveJoint::OnEnable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Add(*this);
}

void DriveJoint::OnDisable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Remove(*this);
}

}  // namespace engine
