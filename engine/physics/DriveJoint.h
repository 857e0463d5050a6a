#pragma once

#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Body;
namespace physics_detail {
struct JointState;
struct PhysicsState;
}  // namespace physics_detail

enum class JointMotion { Locked, Limited, Free };

// An angular drive: a spring toward the target rotation with a damper, both implicit (stable
// at any stiffness). A drive with spring and damper 0 is off.
struct AngularDrive {
    float spring = 0.0f;                                  // N·m/rad
    float damper = 0.0f;                                  // N·m·s/rad
    float maxTorque = std::numeric_limits<float>::max();  // N·m, caps spring × error
};

// Joins the body on its own entity to `otherBody`, or to the world when none is authored.
// The joint frame is `axis` (its X) and `upAxis` (its Y) in the own entity's frame,
// placed at `anchor`. The twist turns about `axis`, the two swings about the frame's Y and Z.
// The target rotation is the own body's joint frame relative to the connected one, in the
// connected joint frame, measured from the pose both had when the joint was made: identity
// holds the rest pose. Motions, limits, drives and the target are read every physics step;
// anchors and axes when the joint is made. An angular axis with its drive on is held by the
// drive and its limit is not used.
class DriveJoint final : public Component {
public:
    RAGTAG_COMPONENT(DriveJoint)

    Ref<Body> otherBody;
    glm::vec3 anchor{0.0f};  // own entity's frame, metres
    // Places the connected anchor where the own anchor is when the joint is made.
    bool matchOtherAnchor = true;
    glm::vec3 otherAnchor{0.0f};  // connected entity's frame (world without one)
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 upAxis{0.0f, 1.0f, 0.0f};

    JointMotion moveX = JointMotion::Locked, moveY = JointMotion::Locked, moveZ = JointMotion::Locked;
    JointMotion twistMotion = JointMotion::Free, swingYMotion = JointMotion::Free, swingZMotion = JointMotion::Free;
    float twistMin = -45.0f, twistMax = 45.0f;       // degrees
    float swingYLimit = 45.0f, swingZLimit = 45.0f;  // degrees, symmetric
    AngularDrive twistDrive;
    AngularDrive swingDrive;
    glm::quat driveTarget{1.0f, 0.0f, 0.0f, 0.0f};

    ~DriveJoint() override;

    // Connects to another body. nullptr on a joint that holds a body releases it: the own body
    // moves freely until it is connected again.
    void SetOtherBody(Body* body);
    // False after a release.
    bool IsConnected() const { return !released; }
    void SetLinearMotion(JointMotion x, JointMotion y, JointMotion z);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::PhysicsState;
    physics_detail::JointState* state = nullptr;  // set while in a physics world
    bool released = false;
};

}  // namespace engine
