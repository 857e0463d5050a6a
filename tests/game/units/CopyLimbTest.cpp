// The limb copier: a physical limb joined to a turned parent follows its animated twin's turn
// relative to the twin's parent, whatever the joint's own frame, and holds its rest pose while
// the twin is at its start pose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/units/CopyLimb.h"

namespace {

float AngleBetweenDegrees(const glm::quat& a, const glm::quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

glm::quat Turn(float degrees, glm::vec3 axis) { return glm::angleAxis(glm::radians(degrees), glm::normalize(axis)); }

// A kinematic upper arm turned in the world, a forearm joined to it by a stiff drive (no
// gravity), and the animated twins of both: plain transforms with the same local poses.
struct Fixture {
    engine::World world{engine::WorldConfig{}};
    engine::Entity* upper = nullptr;
    engine::Entity* fore = nullptr;
    engine::DriveJoint* joint = nullptr;
    engine::Entity* twin = nullptr;
    game::CopyLimb* copy = nullptr;
    glm::quat restRelative{1.0f, 0.0f, 0.0f, 0.0f};

    static constexpr float FOREARM_BEND = 70.0f;  // the forearm's rest rotation about Z, degrees

    Fixture(const glm::vec3& jointAxis, const glm::vec3& jointUp) {
        engine::AddPhysics(world).SetGravity(glm::vec3(0.0f));
        upper = world.CreateEntity("UpperArm");
        upper->SetWorldPosition({0.0f, 2.0f, 0.0f});
        upper->SetWorldRotation(Turn(40.0f, {1.0f, 2.0f, 0.5f}));
        upper->AddComponent<engine::Body>()->kinematic = true;
        upper->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        fore = world.CreateEntity("Forearm", upper);
        fore->SetLocalPosition({0.13f, -0.19f, 0.0f});
        fore->SetLocalRotation(Turn(FOREARM_BEND, {0.0f, 0.0f, 1.0f}));
        auto* body = fore->AddComponent<engine::Body>();
        body->mass = 0.5f;
        body->angularDamping = 0.0f;
        auto* capsule = fore->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.05f;
        capsule->height = 0.32f;
        joint = fore->AddComponent<engine::DriveJoint>();
        joint->otherBody = upper->GetComponent<engine::Body>();
        joint->anchor = {0.0f, 0.14f, 0.0f};
        joint->axis = jointAxis;
        joint->upAxis = jointUp;
        joint->twistDrive = joint->swingDrive = {400.0f, 8.0f};

        engine::Entity* twinUpper = world.CreateEntity("TwinUpperArm");
        twin = world.CreateEntity("TwinForearm", twinUpper);
        twin->SetLocalPosition(fore->LocalPosition());
        twin->SetLocalRotation(fore->LocalRotation());
        copy = fore->AddComponent<game::CopyLimb>();
        copy->targetLimb = twin;
        restRelative = Relative();
    }
    // The physical forearm's rotation relative to the upper arm.
    glm::quat Relative() const { return glm::inverse(upper->WorldRotation()) * fore->WorldRotation(); }
    void Seconds(float s) {
        for (int i = 0; i < int(s / engine::Time::FIXED_STEP + 0.5f); ++i) world.RunFrame(engine::Time::FIXED_STEP);
    }
};

struct JointFrameCase {
    glm::vec3 axis, up;
};
const JointFrameCase JOINT_FRAMES[] = {
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},  // the default frame
    {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  // twist along the limb
    {{1.0f, 1.0f, 0.0f}, {0.0f, 0.3f, 1.0f}},  // slanted, up not yet square to the axis
};

TEST(CopyLimb, AnUnchangedTwinGivesIdentityAndTheLimbHoldsItsRestPose) {
    for (const JointFrameCase& frame : JOINT_FRAMES) {
        Fixture f(frame.axis, frame.up);
        f.Seconds(1.0f);
        EXPECT_EQ(f.copy->targetInitialRotation, f.twin->LocalRotation());
        EXPECT_LT(AngleBetweenDegrees(f.copy->copyRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-3f);
        EXPECT_LT(AngleBetweenDegrees(f.joint->driveTarget, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)), 1e-3f);
        EXPECT_LT(AngleBetweenDegrees(f.Relative(), f.restRelative), 0.5f);
    }
}

TEST(CopyLimb, ATurnedTwinTurnsTheLimbTheSameWayRelativeToItsParent) {
    // Turns of the twin away from its start, in the twin's parent's axes (bend, swing aside,
    // twist about the upper arm, a slant) and one in the twin's own axes.
    struct TurnCase {
        glm::vec3 axis;
        float degrees;
        bool inOwnAxes;
    };
    const TurnCase turns[] = {
        {{0.0f, 0.0f, 1.0f}, 30.0f, false},  {{1.0f, 0.0f, 0.0f}, 30.0f, false}, {{0.0f, 1.0f, 0.0f}, -30.0f, false},
        {{1.0f, 1.0f, -1.0f}, 30.0f, false}, {{0.0f, 1.0f, 0.0f}, 30.0f, true},
    };
    for (const JointFrameCase& frame : JOINT_FRAMES) {
        for (const TurnCase& t : turns) {
            SCOPED_TRACE(testing::Message() << "joint axis " << frame.axis.x << "," << frame.axis.y << ","
                                            << frame.axis.z << " turn " << t.degrees << " about " << t.axis.x << ","
                                            << t.axis.y << "," << t.axis.z << (t.inOwnAxes ? " (own axes)" : ""));
            Fixture f(frame.axis, frame.up);
            f.Seconds(0.1f);  // the copier has started and read the twin's start pose
            const glm::quat start = f.twin->LocalRotation();
            const glm::quat turn = Turn(t.degrees, t.axis);
            f.twin->SetLocalRotation(t.inOwnAxes ? start * turn : turn * start);
            f.Seconds(1.0f);
            // The limb's relative rotation moved from its rest as the twin's local one did.
            const glm::quat wanted = f.twin->LocalRotation() * glm::inverse(start) * f.restRelative;
            EXPECT_LT(AngleBetweenDegrees(f.Relative(), wanted), 1.5f);
            EXPECT_NEAR(AngleBetweenDegrees(f.Relative(), f.restRelative), std::abs(t.degrees), 1.5f);
        }
    }
}

TEST(CopyLimb, WithoutATwinTheJointKeepsItsOwnTarget) {
    Fixture f({1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    f.copy->targetLimb = nullptr;
    const glm::quat authored = Turn(20.0f, {0.0f, 0.0f, 1.0f});
    f.joint->driveTarget = authored;
    f.Seconds(0.5f);
    EXPECT_EQ(f.joint->driveTarget, authored);
    EXPECT_LT(AngleBetweenDegrees(f.Relative(), f.restRelative * authored), 1.5f);
}

}  // namespace
