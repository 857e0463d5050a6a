// Drive joints: holding a rest pose against gravity, reaching targets, turning a hip,
// letting go of a held weapon.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BodyGroup.h"
#include "engine/physics/DriveJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::AngularDrive;
using engine::Body;
using engine::DriveJoint;
using engine::JointMotion;

constexpr float DEG = 3.14159265f / 180.0f;

class DriveJointTest : public PhysicsTest {
protected:
    // A kinematic shoulder at (0, 2, 0) and a forearm 0.3 m long held out along +X, its
    // centre 0.15 m from the elbow joint at the shoulder's origin.
    struct Arm {
        engine::Entity* shoulder;
        engine::Entity* forearm;
        DriveJoint* joint;
    };
    Arm MakeArm(float mass, AngularDrive drive, bool gravity) {
        engine::Entity* shoulder = world.CreateEntity("Shoulder");
        shoulder->SetWorldPosition({0, 2, 0});
        shoulder->AddComponent<Body>()->kinematic = true;
        shoulder->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        engine::Entity* forearm = world.CreateEntity("Forearm", shoulder);
        forearm->SetLocalPosition({0.15f, 0, 0});
        auto* body = forearm->AddComponent<Body>();
        body->mass = mass;
        body->affectedByGravity = gravity;
        body->angularDamping = 0.0f;
        auto* capsule = forearm->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.04f;
        capsule->height = 0.3f;
        capsule->axis = engine::Axis::X;
        auto* joint = forearm->AddComponent<DriveJoint>();
        joint->otherBody = shoulder->GetComponent<Body>();
        joint->anchor = {-0.15f, 0, 0};
        joint->twistDrive = drive;
        joint->swingDrive = drive;
        return {shoulder, forearm, joint};
    }

    // A standing body: a hip held upright by a drive to the world (free to move), a chest,
    // and two legs of thigh and shin whose feet rest on the ground at y = 0.
    struct Standing {
        engine::Entity* unit;
        DriveJoint* hipJoint;
        std::vector<DriveJoint*> knees;
        std::vector<DriveJoint*> joints;          // between limbs
        std::vector<glm::vec3> connectedAnchors;  // of `joints`, in the connected limb's frame
        std::vector<Body*> bodies;
    };
    engine::Entity* Limb(engine::Entity* parent, glm::vec3 at, float mass, float radius, float length) {
        engine::Entity* e = world.CreateEntity("Limb", parent);
        e->SetWorldPosition(at);
        e->AddComponent<Body>()->mass = mass;
        auto* capsule = e->AddComponent<engine::CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = length;
        return e;
    }
    static DriveJoint* Join(Standing& s, engine::Entity* limb, engine::Entity* parent, glm::vec3 anchor,
                            AngularDrive drive) {
        auto* joint = limb->AddComponent<DriveJoint>();
        joint->otherBody = parent->GetComponent<Body>();
        joint->anchor = anchor;
        joint->twistDrive = joint->swingDrive = drive;
        s.joints.push_back(joint);
        s.connectedAnchors.push_back(parent->WorldToLocalPoint(limb->LocalToWorldPoint(anchor)));
        return joint;
    }
    Standing MakeStanding() {
        Standing s;
        s.unit = world.CreateEntity("Unit");
        s.unit->AddComponent<engine::BodyGroup>();
        engine::Entity* hip = Limb(s.unit, {0, 1.0f, 0}, 3.0f, 0.15f, 0.5f);
        s.hipJoint = hip->AddComponent<DriveJoint>();
        s.hipJoint->SetLinearMotion(JointMotion::Free, JointMotion::Free, JointMotion::Free);
        s.hipJoint->twistDrive = s.hipJoint->swingDrive = {800.0f, 30.0f};
        engine::Entity* chest = Limb(hip, {0, 1.4f, 0}, 3.0f, 0.15f, 0.45f);
        Join(s, chest, hip, {0, -0.2f, 0}, {400.0f, 8.0f});
        for (const float side : {-1.0f, 1.0f}) {
            engine::Entity* thigh = Limb(hip, {0.12f * side, 0.7f, 0}, 1.5f, 0.08f, 0.45f);
            engine::Entity* shin = Limb(thigh, {0.12f * side, 0.29f, 0}, 1.0f, 0.07f, 0.44f);
            Join(s, thigh, hip, {0, 0.22f, 0}, {250.0f, 5.0f});
            s.knees.push_back(Join(s, shin, thigh, {0, 0.21f, 0}, {150.0f, 3.0f}));
        }
        s.bodies = s.unit->FindAllInChildren<Body>();
        return s;
    }
    static bool Finite(const Standing& s) {
        for (const Body* b : s.bodies) {
            const glm::vec3 p = b->Position();
            const glm::quat q = b->Rotation();
            if (!std::isfinite(p.x + p.y + p.z) || !std::isfinite(q.w + q.x + q.y + q.z)) return false;
        }
        return true;
    }
    // The widest a joint between limbs stands open: its two anchors' distance.
    static float WidestJointGap(const Standing& s) {
        float widest = 0.0f;
        for (size_t i = 0; i < s.joints.size(); ++i) {
            const DriveJoint& joint = *s.joints[i];
            const glm::vec3 own = joint.GetEntity().LocalToWorldPoint(joint.anchor);
            const glm::vec3 other = joint.otherBody.Get()->GetEntity().LocalToWorldPoint(s.connectedAnchors[i]);
            widest = std::max(widest, glm::length(own - other));
        }
        return widest;
    }
    // The knees' bend: the angle between each shin and its thigh, the larger of the two.
    static float KneeBend(const Standing& s) {
        float bend = 0.0f;
        for (const DriveJoint* knee : s.knees) {
            const glm::vec3 shin = knee->GetEntity().Up();
            const glm::vec3 thigh = knee->otherBody.Get()->GetEntity().Up();
            bend = std::max(bend, std::acos(std::clamp(glm::dot(shin, thigh), -1.0f, 1.0f)));
        }
        return bend;
    }
    static void SetKnees(Standing& s, AngularDrive drive) {
        for (DriveJoint* knee : s.knees) knee->twistDrive = knee->swingDrive = drive;
    }
};

// With the rest pose as its target, a limb sags under gravity until the spring's torque
// k·θ, capped at the drive's maximum force, carries the weight's m·g·d·cos θ, and holds still
// there: a stiff spring barely sags (θ ≈ m·g·d / k), a weak one sags far.
TEST_F(DriveJointTest, LimbAtItsRestTargetHoldsStillWithTheSpringsDeflection) {
    struct Case {
        float mass;
        AngularDrive drive;
    };
    const Case cases[] = {
        {1.5f, {300.0f, 5.0f}}, {1.5f, {3000.0f, 20.0f}}, {4.0f, {1000.0f, 10.0f}},     {1.5f, {10.0f, 0.5f}},
        {1.5f, {5.0f, 0.5f}},   {1.5f, {3.0f, 0.3f}},     {1.5f, {300.0f, 0.3f, 1.5f}},
    };
    for (const Case& c : cases) {
        Arm arm = MakeArm(c.mass, c.drive, true);
        Seconds(3.0f);
        const glm::vec3 along = arm.forearm->Right();
        const float sag = std::asin(std::clamp(-along.y, -1.0f, 1.0f));
        const float weight = c.mass * 9.81f * 0.15f;
        float low = 0.0f, high = 1.5f;  // the spring's torque minus the weight's grows with θ
        for (int i = 0; i < 40; ++i) {
            const float mid = 0.5f * (low + high);
            (std::min(c.drive.spring * mid, c.drive.maxTorque) < weight * std::cos(mid) ? low : high) = mid;
        }
        const float predicted = low;
        // The solver's finite passes over the joint rows leave a stiff spring a little extra
        // sag (a few tenths of a degree); a spring capped for stability sags tenths of a radian.
        EXPECT_NEAR(sag, predicted, predicted * 0.05f + 0.005f) << "spring " << c.drive.spring;
        EXPECT_LT(glm::length(arm.forearm->GetComponent<Body>()->AngularVelocity()), 0.01f);
        // The elbow stays where it was.
        EXPECT_LT(glm::length(arm.forearm->LocalToWorldPoint({-0.15f, 0, 0}) - glm::vec3(0, 2, 0)), 0.005f);
        world.Destroy(arm.shoulder);
        Steps(1);
    }
}

TEST_F(DriveJointTest, DriveReachesAndHoldsItsTargetRotation) {
    const glm::quat targets[] = {
        glm::angleAxis(40.0f * DEG, glm::vec3(1, 0, 0)),
        glm::angleAxis(40.0f * DEG, glm::vec3(0, 1, 0)),
        glm::angleAxis(-60.0f * DEG, glm::vec3(0, 0, 1)),
        glm::angleAxis(120.0f * DEG, glm::normalize(glm::vec3(1, 1, 0))),
    };
    for (const glm::quat& target : targets) {
        Arm arm = MakeArm(1.0f, {400.0f, 4.0f}, false);
        arm.joint->driveTarget = target;
        Seconds(2.0f);
        // The joint frame is the forearm's own frame here, so its rotation relative to the
        // shoulder is the target.
        const glm::quat relative = glm::inverse(arm.shoulder->WorldRotation()) * arm.forearm->WorldRotation();
        EXPECT_LT(AngleBetween(relative, target), 1.0f * DEG);
        Seconds(1.0f);
        const glm::quat later = glm::inverse(arm.shoulder->WorldRotation()) * arm.forearm->WorldRotation();
        EXPECT_LT(AngleBetween(later, target), 1.0f * DEG);
        EXPECT_LT(glm::length(arm.forearm->GetComponent<Body>()->AngularVelocity()), 0.01f);
        world.Destroy(arm.shoulder);
        Steps(1);
    }
}

TEST_F(DriveJointTest, HipWithAHalfTurnTargetTurnsAroundAndStaysUpright) {
    Ground();
    engine::Entity* hip = world.CreateEntity("Hip");
    hip->SetWorldPosition({0, 0.5f, 0});
    hip->AddComponent<Body>()->mass = 10.0f;
    hip->AddComponent<engine::CapsuleCollider>()->height = 1.0f;
    hip->GetComponent<engine::CapsuleCollider>()->radius = 0.2f;
    auto* joint = hip->AddComponent<DriveJoint>();  // to the world
    joint->SetLinearMotion(JointMotion::Free, JointMotion::Free, JointMotion::Free);
    joint->twistDrive = {2000.0f, 50.0f};
    joint->swingDrive = {2000.0f, 50.0f};
    Seconds(0.5f);
    joint->driveTarget = glm::angleAxis(180.0f * DEG, glm::vec3(0, 1, 0));
    float lowestUp = 1.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        lowestUp = std::min(lowestUp, glm::dot(hip->Up(), glm::vec3(0, 1, 0)));
    }
    EXPECT_LT(glm::dot(hip->Forward(), glm::vec3(0, 0, 1)), -0.999f) << "faces the other way";
    EXPECT_GT(lowestUp, 0.99f) << "never tips over on the way";
    EXPECT_NEAR(hip->WorldPosition().y, 0.5f, 0.01f);
}

TEST_F(DriveJointTest, ReleasedWeaponJointLetsTheBodyFall) {
    // Hand and sword belong to one unit, so they never collide with each other.
    engine::Entity* unit = world.CreateEntity("Unit");
    unit->AddComponent<engine::BodyGroup>();
    engine::Entity* hand = world.CreateEntity("Hand", unit);
    hand->SetWorldPosition({0, 3, 0});
    hand->AddComponent<Body>()->kinematic = true;
    hand->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    engine::Entity* sword = world.CreateEntity("Sword", hand);
    sword->SetLocalPosition({0, 0.5f, 0});
    sword->AddComponent<Body>()->mass = 2.0f;
    sword->AddComponent<engine::BoxCollider>()->size = {0.05f, 1.0f, 0.1f};
    auto* grip = sword->AddComponent<DriveJoint>();
    grip->otherBody = hand->GetComponent<Body>();
    grip->anchor = {0, -0.5f, 0};
    grip->twistDrive = grip->swingDrive = {1000.0f, 10.0f};
    Seconds(1.0f);
    EXPECT_NEAR(sword->WorldPosition().y, 3.5f, 0.01f) << "held";

    grip->SetOtherBody(nullptr);
    EXPECT_FALSE(grip->IsConnected());
    const float before = sword->WorldPosition().y;
    Steps(25);
    EXPECT_NEAR(sword->WorldPosition().y, before - 9.81f * STEP * STEP * 25.0f * 26.0f / 2.0f, 0.01f) << "falls freely";
}

// Weak drives (as on a stunned or dying unit) stay sound: every pose stays finite over 10 s,
// the joints hold together, and the body folds up on the ground instead of flying off.
TEST_F(DriveJointTest, WeakDrivesKeepAStandingBodyFiniteJoinedAndOnTheGround) {
    struct Case {
        const char* name;
        AngularDrive drive;
        bool hip;  // the hip's drive to the world is the weak one, else the knees'
    };
    const Case cases[] = {
        {"knees 5/0.1", {5.0f, 0.1f}, false},
        {"knees 10/0.2", {10.0f, 0.2f}, false},
        {"knees 1/0", {1.0f, 0.0f}, false},
        {"knees 0/1", {0.0f, 1.0f}, false},
        {"knees 0.01/0.001", {0.01f, 0.001f}, false},
        {"knees 1e-38/0", {1e-38f, 0.0f}, false},
        {"knees 5/0.1 at most 1 N·m", {5.0f, 0.1f, 1.0f}, false},
        {"knees 150/3 at most 1 N·m", {150.0f, 3.0f, 1.0f}, false},
        {"knees 5/0 at most 0 N·m", {5.0f, 0.0f, 0.0f}, false},
        {"hip 10/0", {10.0f, 0.0f}, true},
        {"hip 0.5/0.01", {0.5f, 0.01f}, true},
    };
    Ground();
    for (const Case& c : cases) {
        Standing s = MakeStanding();
        if (c.hip)
            s.hipJoint->twistDrive = s.hipJoint->swingDrive = c.drive;
        else
            SetKnees(s, c.drive);
        int firstBad = -1;
        float widestGap = 0.0f;
        for (int i = 0; i < 500 && firstBad < 0; ++i) {
            Steps(1);
            if (!Finite(s)) firstBad = i + 1;
            widestGap = std::max(widestGap, WidestJointGap(s));
        }
        EXPECT_EQ(firstBad, -1) << c.name << ": a pose is not finite after this many steps";
        // A falling ragdoll opens its joints by a few centimetres at most; a joint gone soft
        // comes apart by its limbs' lengths.
        EXPECT_LT(widestGap, 0.05f) << c.name;
        for (const Body* b : s.bodies) {
            const glm::vec3 p = b->Position();
            EXPECT_LT(std::abs(p.x), 1.5f) << c.name;
            EXPECT_LT(std::abs(p.z), 1.5f) << c.name;
            EXPECT_GT(p.y, 0.0f) << c.name;
            EXPECT_LT(p.y, 1.6f) << c.name;
        }
        world.Destroy(s.unit);
        Steps(1);
    }
}

// Game code weakens drives at run time (a stun) and restores them: bent knees that hold a
// crouch give way while weak, and the strong drive brings the same crouch back.
TEST_F(DriveJointTest, KneesWeakenedAtRunTimeGiveWayAndHoldAgainWhenStrong) {
    Ground();
    Standing s = MakeStanding();
    const float target = 0.6f;
    for (DriveJoint* knee : s.knees) knee->driveTarget = glm::angleAxis(target, glm::vec3(1, 0, 0));
    bool finite = true;
    float widestGap = 0.0f;
    struct Pose {
        float hipY, bend;
    };
    const auto run = [&](float seconds) {
        for (int i = 0; i < int(seconds / STEP + 0.5f); ++i) {
            Steps(1);
            finite = finite && Finite(s);
            widestGap = std::max(widestGap, WidestJointGap(s));
        }
        return Pose{s.hipJoint->GetEntity().WorldPosition().y, KneeBend(s)};
    };
    const Pose strong = run(2.0f);
    SetKnees(s, {5.0f, 0.1f});
    const Pose weak = run(3.0f);
    SetKnees(s, {150.0f, 3.0f});
    const Pose again = run(3.0f);
    EXPECT_TRUE(finite);
    EXPECT_LT(widestGap, 0.05f);
    EXPECT_NEAR(strong.bend, target, 0.25f) << "the strong knees hold the crouch, sagging a little";
    EXPECT_GT(weak.bend, strong.bend + 0.5f) << "the weak knees give way";
    EXPECT_LT(weak.hipY, strong.hipY - 0.1f);
    EXPECT_NEAR(again.bend, strong.bend, 0.05f);
    EXPECT_NEAR(again.hipY, strong.hipY, 0.03f);
}

}  // namespace
}  // namespace physics_test
