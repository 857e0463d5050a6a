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
struct JointDrive {
    float spring = 0.0f;                                     // N·m/rad
    float damper = 0.0f;                                     // N·m·s/rad
    float maximumForce = std::numeric_limits<float>::max();  // N·m, caps spring × error
};

// Joins the body on its own entity to `connectedBody`, or to the world when none is authored.
// The joint frame is `axis` (its X) and `secondaryAxis` (its Y) in the own entity's frame,
// placed at `anchor`. Angular X turns about the primary axis, Y and Z about the other two.
// The target rotation is the own body's joint frame relative to the connected one, in the
// connected joint frame, measured from the pose both had when the joint was made: identity
// holds the rest pose. Motions, limits, drives and the target are read every physics step;
// anchors and axes when the joint is made. An angular axis with its drive on is held by the
// drive and its limit is not used.
class DriveJoint final : public Component {
public:
    RAGTAG_COMPONENT(DriveJoint)

    Ref<Body> connectedBody;
    glm::vec3 anchor{0.0f};  // own entity's frame, metres
    // Places the connected anchor where the own anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    glm::vec3 connectedAnchor{0.0f};  // connected entity's frame (world without one)
    glm::vec3 axis{1.0f, 0.0f, 0.0f};
    glm::vec3 secondaryAxis{0.0f, 1.0f, 0.0f};

    JointMotion xMotion = JointMotion::Locked, yMotion = JointMotion::Locked, zMotion = JointMotion::Locked;
    JointMotion angularXMotion = JointMotion::Free, angularYMotion = JointMotion::Free,
                angularZMotion = JointMotion::Free;
    float lowAngularXLimit = -45.0f, highAngularXLimit = 45.0f;  // degrees
    float angularYLimit = 45.0f, angularZLimit = 45.0f;          // degrees, symmetric
    JointDrive angularXDrive;
    JointDrive angularYZDrive;
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

    ~DriveJoint() override;

    // Connects to another body. nullptr on a joint that holds a body releases it: the own body
    // moves freely until it is connected again.
    void SetConnectedBody(Body* body);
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
