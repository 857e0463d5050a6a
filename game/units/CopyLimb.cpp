#include "game/units/CopyLimb.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/physics/DriveJoint.h"

namespace game {

namespace {

// The joint frame in the own body's axes: X along `axis`, Y along `upAxis` made square to it.
glm::quat JointFrame(const engine::DriveJoint& joint) {
    const glm::vec3 x = glm::length(joint.axis) > 1e-6f ? glm::normalize(joint.axis) : glm::vec3(1.0f, 0.0f, 0.0f);
    glm::vec3 y = joint.upAxis - x * glm::dot(joint.upAxis, x);
    if (glm::length(y) < 1e-6f)
        y = std::abs(x.y) < 0.9f ? glm::vec3(0.0f, 1.0f, 0.0f) - x * x.y : glm::vec3(1.0f, 0.0f, 0.0f) - x * x.x;
    y = glm::normalize(y);
    return glm::quat_cast(glm::mat3(x, y, glm::cross(x, y)));
}

}  // namespace

void CopyLimb::OnStart() {
    joint = GetEntity().GetComponent<engine::DriveJoint>();
    if (targetLimb) targetInitialRotation = targetLimb->LocalRotation();
}

const glm::quat& CopyLimb::Frame() const {
    if (!hasFrame || joint->axis != frameAxis || joint->upAxis != frameUp) {
        frame = JointFrame(*joint);
        frameAxis = joint->axis;
        frameUp = joint->upAxis;
        hasFrame = true;
    }
    return frame;
}

glm::quat CopyLimb::copyRotation() const {
    if (!targetLimb) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // The twin's turn away from its start, in its own axes: start⁻¹ × now. The joint's target
    // is the own body's joint frame relative to where it was at rest, in the joint's axes, so
    // the same turn is carried into the joint frame F: F⁻¹ × turn × F.
    const glm::quat turn = glm::inverse(targetInitialRotation) * targetLimb->LocalRotation();
    if (!joint) return glm::normalize(turn);
    const glm::quat& f = Frame();
    return glm::normalize(glm::inverse(f) * turn * f);
}

void CopyLimb::OnPhysicsStep() {
    if (joint && targetLimb) joint->driveTarget = copyRotation();
}

}  // namespace game
