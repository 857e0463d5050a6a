#pragma once

// Private to engine/physics: the solver rows of a drive joint, without the general
// six-degree-of-freedom machinery.

#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

// A ball joint (three linear rows at the anchors, or none when the joint's linear axes are
// free) with up to three angular rows about frame A's axes, each a hard lock at zero or a
// soft one: the implicit spring-damper of a drive, whose constraint force mixing is the
// row's effective mass times `softness`, the mass taken from both bodies' inertia once per
// step. The angular error is the rotation vector from frame A to frame B in frame A's axes,
// so no Euler decomposition is needed: frame A is turned toward the target each step.
class DriveConstraint final : public btTypedConstraint {
public:
    enum class Row : unsigned char { Free, Hard, Soft };

    // Joins `own` to `connected`; frames are in each body's own frame.
    DriveConstraint(btRigidBody& connected, btRigidBody& own, const btTransform& frameA, const btTransform& frameB);
    // Joins `own` to the world: frame A is in world space.
    DriveConstraint(btRigidBody& own, const btTransform& frameA, const btTransform& frameB);

    btTransform frameA, frameB;
    bool linearLocked = true;
    Row angular[3] = {Row::Free, Row::Free, Row::Free};
    float erp[3] = {0, 0, 0};       // of soft rows
    float softness[3] = {0, 0, 0};  // CFM per unit of effective mass, of soft rows
    float lockErp = 0.2f;           // of hard rows and the linear rows

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }
};

}  // namespace engine::physics_detail
