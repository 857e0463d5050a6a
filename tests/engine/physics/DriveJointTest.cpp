// Drive joints: holding a rest pose against gravity, reaching targets, turning a hip,
// letting go of a held weapon.

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BodyGroup.h"
#include "engine/physics/DriveJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Body;
using engine::DriveJoint;
using engine::JointDrive;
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
    Arm MakeArm(float mass, JointDrive drive, bool gravity) {
        engine::Entity* shoulder = world.CreateEntity("Shoulder");
        shoulder->SetWorldPosition({0, 2, 0});
        shoulder->AddComponent<Body>()->isKinematic = true;
        shoulder->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        engine::Entity* forearm = world.CreateEntity("Forearm", shoulder);
        forearm->SetLocalPosition({0.15f, 0, 0});
        auto* body = forearm->AddComponent<Body>();
        body->mass = mass;
        body->useGravity = gravity;
        body->angularDrag = 0.0f;
        auto* capsule = forearm->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.04f;
        capsule->height = 0.3f;
        capsule->axis = engine::Axis::X;
        auto* joint = forearm->AddComponent<DriveJoint>();
        joint->connectedBody = shoulder->GetComponent<Body>();
        joint->anchor = {-0.15f, 0, 0};
        joint->angularXDrive = drive;
        joint->angularYZDrive = drive;
        return {shoulder, forearm, joint};
    }
};

// With the rest pose as its target, a limb sags under gravity only by the spring's static
// deflection m·g·d / k, and holds still there.
TEST_F(DriveJointTest, LimbAtItsRestTargetHoldsStillWithTheSpringsDeflection) {
    struct Case {
        float mass, spring, damper;
    };
    const Case cases[] = {{1.5f, 300.0f, 5.0f}, {1.5f, 3000.0f, 20.0f}, {4.0f, 1000.0f, 10.0f}};
    for (const Case& c : cases) {
        Arm arm = MakeArm(c.mass, {c.spring, c.damper}, true);
        Seconds(3.0f);
        const glm::vec3 along = arm.forearm->Right();
        const float sag = std::asin(std::clamp(-along.y, -1.0f, 1.0f));
        const float predicted = c.mass * 9.81f * 0.15f / c.spring;
        // The solver's finite passes over the joint rows leave a stiff spring a little extra
        // sag (a few tenths of a degree); a spring capped for stability sags tenths of a radian.
        EXPECT_NEAR(sag, predicted, predicted * 0.25f + 0.005f) << "spring " << c.spring;
        EXPECT_LT(glm::length(arm.forearm->GetComponent<Body>()->AngularVelocity()), 0.01f);
        // The elbow stays where it was.
        EXPECT_LT(glm::length(arm.forearm->TransformPoint({-0.15f, 0, 0}) - glm::vec3(0, 2, 0)), 0.005f);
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
        arm.joint->targetRotation = target;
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
    joint->angularXDrive = {2000.0f, 50.0f};
    joint->angularYZDrive = {2000.0f, 50.0f};
    Seconds(0.5f);
    joint->targetRotation = glm::angleAxis(180.0f * DEG, glm::vec3(0, 1, 0));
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
    hand->AddComponent<Body>()->isKinematic = true;
    hand->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    engine::Entity* sword = world.CreateEntity("Sword", hand);
    sword->SetLocalPosition({0, 0.5f, 0});
    sword->AddComponent<Body>()->mass = 2.0f;
    sword->AddComponent<engine::BoxCollider>()->size = {0.05f, 1.0f, 0.1f};
    auto* grip = sword->AddComponent<DriveJoint>();
    grip->connectedBody = hand->GetComponent<Body>();
    grip->anchor = {0, -0.5f, 0};
    grip->angularXDrive = grip->angularYZDrive = {1000.0f, 10.0f};
    Seconds(1.0f);
    EXPECT_NEAR(sword->WorldPosition().y, 3.5f, 0.01f) << "held";

    grip->SetConnectedBody(nullptr);
    EXPECT_FALSE(grip->IsConnected());
    const float before = sword->WorldPosition().y;
    Steps(25);
    EXPECT_NEAR(sword->WorldPosition().y, before - 9.81f * STEP * STEP * 25.0f * 26.0f / 2.0f, 0.01f) << "falls freely";
}

}  // namespace
}  // namespace physics_test
