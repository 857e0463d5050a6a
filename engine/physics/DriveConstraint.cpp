/*
 * Feeds Bullet's solver the velocity rows of a joint between two bodies, or between a body and the
 * world. Each step getInfo1 announces how many rows there are, then getInfo2 fills that many from
 * the current poses: the linear rows first, then the angular axes that are not free. Both read the
 * same public settings, so these must not change between the two calls.
 */
#include "engine/physics/DriveConstraint.h"

#include <cmath>

namespace engine::physics_detail {

DriveConstraint::DriveConstraint(btRigidBody& connected, btRigidBody& own, const btTransform& a, const btTransform& b)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, connected, own), frameA(a), frameB(b) {}

// Bullet's shared fixed body stands in for the world; its pose is identity, so frame A reads
// directly as world space.
DriveConstraint::DriveConstraint(btRigidBody& own, const btTransform& a, const btTransform& b)
    : btTypedConstraint(MAX_CONSTRAINT_TYPE, getFixedBody(), own), frameA(a), frameB(b) {}

// The count must equal the rows getInfo2 writes, since Bullet reserves storage from it. A locked
// anchor with two angular axes in use gives 3 + 2 = 5 rows and leaves nub at 1.
void DriveConstraint::getInfo1(btConstraintInfo1* info) {
    int rows = linearLocked ? 3 : 0;
    for (Row r : angular) rows += r != Row::Free ? 1 : 0;
    info->m_numConstraintRows = rows;
    info->nub = 6 - rows;
}

void DriveConstraint::getInfo2(btConstraintInfo2* info) {
    const btTransform& poseA = m_rbA.getCenterOfMassTransform();
    const btTransform& poseB = m_rbB.getCenterOfMassTransform();
    const int skip = info->rowskip;
    int row = 0;
    const auto put = [](btScalar* at, const btVector3& v) {
        at[0] = v.x();
        at[1] = v.y();
        at[2] = v.z();
    };
    if (linearLocked) {
        // The anchors' relative velocity drives toward closing their gap.
        const btVector3 anchorA = poseA * frameA.getOrigin();
        const btVector3 anchorB = poseB * frameB.getOrigin();
        const btVector3 armA = anchorA - poseA.getOrigin();
        const btVector3 armB = anchorB - poseB.getOrigin();
        const btVector3 gap = anchorB - anchorA;
        for (int i = 0; i < 3; ++i, ++row) {
            btVector3 axis(0, 0, 0);
            axis[i] = 1;
            const int at = row * skip;
            put(info->m_J1linearAxis + at, axis);
            put(info->m_J1angularAxis + at, armA.cross(axis));
            put(info->m_J2linearAxis + at, -axis);
            put(info->m_J2angularAxis + at, -armB.cross(axis));
            info->m_constraintError[at] = info->fps * lockErp * gap[i];
            info->cfm[at] = 0;
        }
    }
    if (angular[0] == Row::Free && angular[1] == Row::Free && angular[2] == Row::Free) return;

    const btMatrix3x3 basisA = poseA.getBasis() * frameA.getBasis();
    const btMatrix3x3 basisB = poseB.getBasis() * frameB.getBasis();
    btQuaternion relative;
    (basisA.transposeTimes(basisB)).getRotation(relative);
    // q and -q are the same rotation; a nonnegative w picks the shorter way round, so the error
    // never exceeds half a turn.
    if (relative.w() < 0) relative = -relative;
    const btVector3 v(relative.x(), relative.y(), relative.z());
    const btScalar sine = v.length();
    // Rotation vector of frame B from frame A, in frame A's axes.
    const btVector3 error = sine > btScalar(1e-9) ? v * (btScalar(2) * std::atan2(sine, relative.w()) / sine) : v * 2;
    const btMatrix3x3& inverseA = m_rbA.getInvInertiaTensorWorld();
    const btMatrix3x3& inverseB = m_rbB.getInvInertiaTensorWorld();
    for (int i = 0; i < 3; ++i) {
        if (angular[i] == Row::Free) continue;
        const btVector3 axis = basisA.getColumn(i);
        const int at = row * skip;
        put(info->m_J1angularAxis + at, axis);
        put(info->m_J2angularAxis + at, -axis);
        if (angular[i] == Row::Hard) {
            info->m_constraintError[at] = info->fps * lockErp * error[i];
            info->cfm[at] = 0;
        } else {
            // Inverse effective mass about this axis. With 0.5 here and a softness of 0.1, the
            // row's CFM is 0.2; if neither body can turn about the axis it is 0, which avoids a
            // division by zero.
            const btScalar inverse = axis.dot(inverseA * axis) + axis.dot(inverseB * axis);
            info->m_constraintError[at] = info->fps * erp[i] * error[i];
            info->cfm[at] = inverse > 0 ? softness[i] / inverse : 0;
        }
        // Free axes do not advance the row, so the used rows stay packed without gaps.
        ++row;
    }
}

}  // namespace engine::physics_detail
