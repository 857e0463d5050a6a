// Physics components built from a content template.

#include <glm/geometric.hpp>

#include "engine/physics/BodyGroup.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateBuilder.h"
#include "support/TempContent.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Takes one template through the whole path: JSON text, loaded template, entities with components,
// then a running simulation. The first checks compare fields with the JSON; the last shows that
// the joint built from them really carries the arm.
TEST(PhysicsContent, TemplateFieldsBuildAWorkingJointedBody) {
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": []})");
    content.Write("templates/units/Stub.json", R"({
      "root": {"name": "Stub", "components": [{"type": "BodyGroup"}],
        "children": [
          {"name": "Hip", "position": [0, 2, 0],
           "components": [{"type": "Body", "mass": 3, "kinematic": true},
                          {"type": "CapsuleCollider", "radius": 0.1, "height": 0.6, "axis": "X"}],
           "children": [
             {"name": "Arm", "position": [0.5, 0, 0],
              "components": [{"type": "Body", "mass": 0.5, "angularDamping": 0.5, "lockRotationY": true},
                             {"type": "SphereCollider", "radius": 0.1, "centre": [0.1, 0, 0]},
                             {"type": "DriveJoint", "otherBody": "Hip", "anchor": [-0.2, 0, 0],
                              "twistDrive": {"spring": 150, "damper": 2},
                              "swingDrive": {"spring": 150, "damper": 2, "maxTorque": 80},
                              "twistMotion": "Limited", "moveZ": "Free"}]}]}]}
    })");
    engine::WorldConfig config;
    config.contentDir = content.Path();
    engine::World world{config};
    // The template names its components by type string, so the types are registered before it is
    // loaded and built.
    engine::RegisterPhysicsComponents(world.Registry());
    engine::AddPhysics(world);
    // The name is the path below templates/, without the .json ending.
    engine::TemplateLoad load = world.GetResources().TryLoad("units/Stub");
    // Stops here on a failed load, since the value is dereferenced just below; the message carries
    // the loader's reason.
    ASSERT_NE(load.value, nullptr) << load.error;
    std::string error;
    engine::Entity* root = engine::BuildTemplate(world, *load.value, nullptr, error);
    ASSERT_NE(root, nullptr) << error;

    engine::Entity* hip = root->Find("Hip");
    engine::Entity* arm = root->Find("Hip/Arm");
    ASSERT_TRUE(hip && arm);
    EXPECT_TRUE(hip->GetComponent<engine::Body>()->IsKinematic());
    EXPECT_EQ(hip->GetComponent<engine::CapsuleCollider>()->axis, engine::Axis::X);
    const auto* joint = arm->GetComponent<engine::DriveJoint>();
    // The JSON gives only the name "Hip"; building must turn it into a reference to that entity's
    // Body.
    EXPECT_EQ(joint->otherBody.Get(), hip->GetComponent<engine::Body>());
    EXPECT_EQ(joint->swingDrive.maxTorque, 80.0f);
    EXPECT_EQ(joint->twistMotion, engine::JointMotion::Limited);
    EXPECT_EQ(joint->moveZ, engine::JointMotion::Free);
    EXPECT_TRUE(arm->GetComponent<engine::Body>()->lockRotationY);
    EXPECT_EQ(arm->GetComponent<engine::SphereCollider>()->centre, glm::vec3(0.1f, 0, 0));

    // The arm starts at (0.5, 2, 0), its local offset added to the kinematic hip's place. Taking
    // its weight at the sphere's centre, 0.3 m from the anchor, the torque is 0.5 · 9.81 · 0.3 ≈
    // 1.5 N·m. A spring of 150 balances that at about 0.01 rad, which lowers the arm's origin, 0.2
    // m from the anchor, by some 2 mm. The 0.05 m allowed leaves ample room for that sag, but not
    // for an arm that has come loose.
    for (int i = 0; i < 50; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    // Held by the joint (z is free, gravity pulls along y): the arm hangs on near its place.
    EXPECT_LT(glm::length(arm->WorldPosition() - glm::vec3(0.5f, 2, 0)), 0.05f);
}

}  // namespace
}  // namespace physics_test
