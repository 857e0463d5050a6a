// Drive joints on Bullet's six-degree-of-freedom constraint.
//
// Each angular axis with a drive is locked at zero and softened into an implicit
// spring-damper through the lock's error reduction (ERP) and constraint force mixing (CFM):
//   ERP = h·k / (h·k + c),  CFM = m / (h·(h·k + c))
// with h the step, k the spring, c the damper and m the effective inertia of that axis,
// 1 / (a·I_A⁻¹·a + a·I_B⁻¹·a). This is a backward-Euler spring: stable at any stiffness.
// A weak drive has a CFM far above 1, which Bullet's own joint solver cannot take (it
// diverges); ResponseSolver::convertJoints (PhysicsWorld.cpp) solves such rows properly.
// The target is reached by turning frame A (the connected side) by the target rotation,
// so no Euler decomposition of the target is needed.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {

// The frame A of a joint is never turned more than this ahead of the body's current pose:
// the lock's error stays far from the Euler singularity at 90° on the middle axis, and a
// half turn of the target becomes a turn about the axis it names rather than a flip.
constexpr float MAX_LEAD = 1.0f;  // radians
// Joint rows get more solver passes than contacts (which stay at the world's count): joint
// rows are not warm-started, and chains of limbs need the passes to converge on their
// spring's deflection, while the passes over joints cost little next to the contacts.
constexpr int JOINT_ITERATIONS = 6;
// Error reduction of hard locks and limits (Bullet's default for joints).
constexpr float LOCK_ERP = 0.2f;

btMatrix3x3 JointBasis(const DriveJoint& joint) {
    glm::vec3 x = glm::length(joint.axis) > 1e-6f ? glm::normalize(joint.axis) : glm::vec3(1, 0, 0);
    glm::vec3 y = joint.upAxis - x * glm::dot(joint.upAxis, x);
    if (glm::length(y) < 1e-6f) y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) - x * x.y : glm::vec3(1, 0, 0) - x * x.x;
    y = glm::normalize(y);
    const glm::vec3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

glm::quat Shortest(glm::quat q) { return q.w < 0.0f ? -q : q; }

// Our own rows carry the joint: linear axes all locked (a ball) or all free, and no angular
// axis held by its limit.
bool FitsDriveRows(const DriveJoint& joint) {
    const bool ball =
        joint.moveX == JointMotion::Locked && joint.moveY == JointMotion::Locked && joint.moveZ == JointMotion::Locked;
    const bool loose =
        joint.moveX == JointMotion::Free && joint.moveY == JointMotion::Free && joint.moveZ == JointMotion::Free;
    if (!ball && !loose) return false;
    const AngularDrive* drives[3] = {&joint.twistDrive, &joint.swingDrive, &joint.swingDrive};
    const JointMotion angular[3] = {joint.twistMotion, joint.swingYMotion, joint.swingZMotion};
    for (int i = 0; i < 3; ++i)
        if (angular[i] == JointMotion::Limited && !(drives[i]->spring > 0.0f || drives[i]->damper > 0.0f)) return false;
    return true;
}

void DropConstraint(btDiscreteDynamicsWorld& dynamics, JointState& j) {
    if (!j.constraint) return;
    dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.drive = nullptr;
    j.general = nullptr;
}

}  // namespace

void PhysicsState::DetachJoint(JointState& j) {
    DropConstraint(*dynamics, j);
    if (j.own) std::erase(j.own->joints, &j);
    if (j.connected) std::erase(j.connected->joints, &j);
    j.own = nullptr;
    j.connected = nullptr;
}

void PhysicsState::BuildJoint(JointState& j) {
    DetachJoint(j);
    DriveJoint& joint = *j.joint;
    if (joint.released) {
        j.dirty = false;
        return;
    }
    Body* ownBody = joint.GetEntity().GetComponent<Body>();
    if (!ownBody || !ownBody->state || !ownBody->state->rigid) return;  // waits for its body
    Body* other = joint.otherBody.Get();
    if (!other && j.hadBody) {
        // The connected body is gone: the joint lets go.
        joint.released = true;
        j.dirty = false;
        return;
    }
    if (other && (!other->state || !other->state->rigid)) return;  // waits for the other body
    j.dirty = false;
    j.own = ownBody->state;
    j.connected = other ? other->state : nullptr;
    j.hadBody = other != nullptr;

    const btTransform poseB = PoseOf(ownBody->GetEntity());
    j.frameB = btTransform(JointBasis(joint), ToBt(joint.anchor));
    const btTransform jointWorld = poseB * j.frameB;
    btTransform frameA = other ? PoseOf(other->GetEntity()).inverse() * jointWorld : jointWorld;
    if (!joint.matchOtherAnchor) frameA.setOrigin(ToBt(joint.otherAnchor));
    j.restA = frameA;
    MakeConstraint(j);
    j.own->joints.push_back(&j);
    if (j.connected) j.connected->joints.push_back(&j);
    j.lastTarget = joint.driveTarget;
    UpdateJoint(j, Time::FIXED_STEP);
}

void PhysicsState::MakeConstraint(JointState& j) {
    DropConstraint(*dynamics, j);
    btRigidBody& own = *j.own->rigid;
    if (FitsDriveRows(*j.joint)) {
        auto drive = j.connected ? std::make_unique<DriveConstraint>(*j.connected->rigid, own, j.restA, j.frameB)
                                 : std::make_unique<DriveConstraint>(own, j.restA, j.frameB);
        drive->lockErp = LOCK_ERP;
        j.drive = drive.get();
        j.constraint = std::move(drive);
    } else {
        std::unique_ptr<btGeneric6DofSpring2Constraint> general;
        if (j.connected)
            general = std::make_unique<btGeneric6DofSpring2Constraint>(*j.connected->rigid, own, j.restA, j.frameB);
        else {
            general = std::make_unique<btGeneric6DofSpring2Constraint>(own, j.frameB);
            general->getFrameOffsetA() = j.restA;
        }
        j.general = general.get();
        j.constraint = std::move(general);
    }
    // Bodies of one unit are kept apart by their group already; others joined here must not
    // collide either.
    const bool sameGroup = j.connected && j.own->group != 0 && j.own->group == j.connected->group;
    j.constraint->setOverrideNumSolverIterations(JOINT_ITERATIONS);
    j.constraint->setUserConstraintPtr(&j);
    j.warmRows = 0;
    dynamics->addConstraint(j.constraint.get(), j.connected && !sameGroup);
    // A new constraint starts from Bullet's defaults.
    for (JointState::Row& row : j.rows) row = JointState::Row{};
    j.appliedLead = btQuaternion(0, 0, 0, 0);
}

namespace {

// Bullet's setters are calls into the library; a joint holding its values skips them.
void SetLimit(btGeneric6DofSpring2Constraint& c, JointState::Row& row, int index, float low, float high) {
    if (row.low == low && row.high == high) return;
    row.low = low;
    row.high = high;
    c.setLimit(index, low, high);
}

void SetSoftness(btGeneric6DofSpring2Constraint& c, JointState::Row& row, int index, float erp, float cfm) {
    if (row.erp != erp) {
        row.erp = erp;
        c.setParam(BT_CONSTRAINT_STOP_ERP, erp, index);
    }
    if (row.cfm != cfm) {
        row.cfm = cfm;
        c.setParam(BT_CONSTRAINT_STOP_CFM, cfm, index);
    }
}

// a·I⁻¹·a for a direction in the body's own frame (the inertia is diagonal there).
float InverseInertiaAlong(const btRigidBody& body, const btVector3& local) {
    const btVector3& d = body.getInvInertiaDiagLocal();
    return local.x() * local.x() * d.x() + local.y() * local.y() * d.y() + local.z() * local.z() * d.z();
}

}  // namespace

void PhysicsState::UpdateJoint(JointState& j, float dt) {
    const DriveJoint& joint = *j.joint;
    j.requestedTarget = joint.driveTarget;
    // Motions are read every step: a joint whose motions no longer suit its constraint's
    // type gets the other type, from the same frames.
    if (FitsDriveRows(joint) != (j.drive != nullptr)) MakeConstraint(j);
    btRigidBody& rbB = *j.own->rigid;
    btRigidBody* rbA = j.connected ? j.connected->rigid.get() : nullptr;

    const AngularDrive* drives[3] = {&joint.twistDrive, &joint.swingDrive, &joint.swingDrive};
    bool driven = false;
    for (const AngularDrive* d : drives) driven = driven || d->spring > 0.0f || d->damper > 0.0f;

    // The rotation frame A is turned by this step: the target, or a step toward it.
    const glm::quat target = glm::normalize(joint.driveTarget);
    glm::quat lead = target;
    glm::vec3 error(0.0f);  // rotation vector from the current pose to `lead`, joint axes
    if (driven) {
        const btQuaternion worldA =
            (rbA ? rbA->getWorldTransform().getRotation() : btQuaternion::getIdentity()) * j.restA.getRotation();
        const btQuaternion worldB = rbB.getWorldTransform().getRotation() * j.frameB.getRotation();
        const glm::quat current = glm::normalize(ToGlm(worldA.inverse() * worldB));
        glm::quat toTarget = Shortest(glm::inverse(current) * target);
        const float angle = 2.0f * std::acos(std::clamp(toTarget.w, -1.0f, 1.0f));
        if (angle > MAX_LEAD) {
            toTarget = glm::slerp(glm::quat(1, 0, 0, 0), toTarget, MAX_LEAD / angle);
            lead = current * toTarget;
        }
        const float leadAngle = std::min(angle, MAX_LEAD);
        const glm::vec3 v(toTarget.x, toTarget.y, toTarget.z);
        if (glm::length(v) > 1e-7f) error = glm::normalize(v) * leadAngle;
        if (target != j.lastTarget) {
            rbB.activate();
            if (rbA) rbA->activate();
            j.lastTarget = target;
        }
    }
    const btQuaternion leadBt = ToBt(lead);
    btTransform& frameA = j.drive ? j.drive->frameA : j.general->getFrameOffsetA();
    if (!(leadBt == j.appliedLead)) {
        j.appliedLead = leadBt;
        frameA.setBasis(j.restA.getBasis() * btMatrix3x3(leadBt));
    }
    const btMatrix3x3& basisA = frameA.getBasis();

    // Each angular axis: held by its drive (a soft lock), locked, limited or free.
    enum class Hold { Free, Locked, Limited, Drive };
    Hold holds[3];
    float erps[3] = {LOCK_ERP, LOCK_ERP, LOCK_ERP};
    float softness[3] = {0, 0, 0};  // CFM per unit of effective mass
    float cfms[3] = {0, 0, 0};
    const JointMotion angular[3] = {joint.twistMotion, joint.swingYMotion, joint.swingZMotion};
    for (int i = 0; i < 3; ++i) {
        const AngularDrive& d = *drives[i];
        if (!(d.spring > 0.0f || d.damper > 0.0f)) {
            holds[i] = angular[i] == JointMotion::Free     ? Hold::Free
                       : angular[i] == JointMotion::Locked ? Hold::Locked
                                                           : Hold::Limited;
            continue;
        }
        float k = std::max(d.spring, 0.0f);
        const float e = std::abs(error[i]);
        const float cap = std::max(d.maxTorque, 0.0f);
        if (k * e > cap && e > 0.0f) k = cap / e;
        // The effective inertia about the row's axis, taken where the joint is headed:
        // there the axis is frame A's in the connected body and frame B's in the own body,
        // both fixed in their bodies, so no world-space inertia is needed.
        float inverse = InverseInertiaAlong(rbB, j.frameB.getBasis().getColumn(i));
        if (rbA) inverse += InverseInertiaAlong(*rbA, basisA.getColumn(i));
        const float denom = dt * k + std::max(d.damper, 0.0f);
        const float cfm = inverse > 0.0f && denom > 0.0f ? (1.0f / inverse) / (dt * denom) : 0.0f;
        // No inertia to turn, or a drive so weak that its softness is past what a float
        // holds (it would carry no torque at all): the axis is free.
        if (inverse <= 0.0f || denom <= 0.0f || !std::isfinite(cfm)) {
            holds[i] = Hold::Free;
            continue;
        }
        holds[i] = Hold::Drive;
        erps[i] = dt * k / denom;
        softness[i] = 1.0f / (dt * denom);
        cfms[i] = cfm;
    }

    if (j.drive) {
        // Our rows take the effective mass from the bodies' world inertia when the solver
        // sets them up, so only the softness per unit of mass is handed over.
        DriveConstraint& c = *j.drive;
        c.linearLocked = joint.moveX == JointMotion::Locked;
        for (int i = 0; i < 3; ++i) {
            c.angular[i] = holds[i] == Hold::Drive    ? DriveConstraint::Row::Soft
                           : holds[i] == Hold::Locked ? DriveConstraint::Row::Hard
                                                      : DriveConstraint::Row::Free;
            c.erp[i] = erps[i];
            c.softness[i] = softness[i];
        }
        return;
    }

    btGeneric6DofSpring2Constraint& c = *j.general;
    // The linear rows get their softness explicitly: a row without its own takes the CFM of
    // the constraint's first row, which is the twist drive's lock whenever that drive is on, so
    // a weak drive would turn the ball joint soft as well.
    const JointMotion linear[3] = {joint.moveX, joint.moveY, joint.moveZ};
    for (int i = 0; i < 3; ++i) {
        SetSoftness(c, j.rows[i], i, LOCK_ERP, 0.0f);
        if (linear[i] == JointMotion::Free)
            SetLimit(c, j.rows[i], i, 1.0f, -1.0f);
        else
            SetLimit(c, j.rows[i], i, 0.0f, 0.0f);
    }
    const float deg = 3.14159265f / 180.0f;
    const float low[3] = {joint.twistMin * deg, -joint.swingYLimit * deg, -joint.swingZLimit * deg};
    const float high[3] = {joint.twistMax * deg, joint.swingYLimit * deg, joint.swingZLimit * deg};
    for (int i = 0; i < 3; ++i) {
        const int row = 3 + i;
        JointState::Row& cache = j.rows[row];
        SetSoftness(c, cache, row, erps[i], cfms[i]);
        switch (holds[i]) {
            case Hold::Free:
                SetLimit(c, cache, row, 1.0f, -1.0f);
                break;
            case Hold::Locked:
            case Hold::Drive:
                SetLimit(c, cache, row, 0.0f, 0.0f);
                break;
            case Hold::Limited:
                SetLimit(c, cache, row, std::min(low[i], high[i]), std::max(low[i], high[i]));
                break;
        }
    }
}

}  // namespace engine::physics_detail
