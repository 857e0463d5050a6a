/*
 * Checks how an entity's world pose follows from its local pose and its parent's, and how a pose
 * written in world space is turned back into local values. Each test builds its own World and
 * small hierarchy, sets local values, then compares world results with figures worked by hand or
 * captured before a change. Rotations are compared as rotations, not as raw components or angles,
 * because several notations can describe the same turn.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/World.h"

using engine::Entity;
using engine::World;

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// q and -q describe the same rotation, so the dot product of equal unit quaternions is 1 or -1;
// taking abs accepts both.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

TEST(Transform, ChildPoseComposesTranslationRotationAndScale) {
    World world;
    Entity* parent = world.CreateEntity("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalRotation(Yaw(90));
    parent->SetLocalScale(glm::vec3(2));
    Entity* child = world.CreateEntity("child", parent);
    child->SetLocalPosition({0, 0, 1});

    // +Z turned 90° about Y is +X; doubled by the parent's scale.
    ExpectNear(child->WorldPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), {1, 0, 0});
    ExpectNear(child->WorldScale(), glm::vec3(2));
    // The inverse path: (12, 0, 0) minus the parent's position is (2, 0, 0), turning back 90°
    // gives (0, 0, 2), and halving gives the child's local (0, 0, 1).
    ExpectNear(parent->WorldToLocalPoint(child->WorldPosition()), {0, 0, 1});

    // The child's world pose has already been read, so a stale cached value would show here. The
    // offset stays (2, 0, 0); only the parent's origin changes.
    parent->SetLocalPosition({0, 5, 0});
    {
        SCOPED_TRACE("the cached pose follows the parent");
        ExpectNear(child->WorldPosition(), {2, 5, 0});
    }
}

TEST(Transform, ReparentingKeepsTheWorldPose) {
    World world;
    Entity* oldParent = world.CreateEntity("old");
    oldParent->SetLocalPosition({1, 2, 3});
    oldParent->SetLocalRotation(Yaw(30));
    Entity* newParent = world.CreateEntity("new");
    newParent->SetLocalPosition({-4, 0, 7});
    newParent->SetLocalRotation(Yaw(-75) * glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    newParent->SetLocalScale(glm::vec3(0.5f));

    Entity* item = world.CreateEntity("item", oldParent);
    item->SetLocalPosition({0.3f, -1, 2});
    item->SetLocalRotation(Yaw(45));
    Entity* grandchild = world.CreateEntity("tip", item);
    grandchild->SetLocalPosition({0, 1, 0});

    const glm::vec3 position = item->WorldPosition();
    const glm::quat rotation = item->WorldRotation();
    const glm::vec3 tip = grandchild->WorldPosition();

    item->SetParent(newParent);
    ExpectNear(item->WorldPosition(), position);
    ExpectSameRotation(item->WorldRotation(), rotation);
    // Under a parent scaled by 0.5 this holds only if reparenting also adjusted the local scale.
    ExpectNear(item->WorldScale(), glm::vec3(1));
    {
        SCOPED_TRACE("descendants keep their place too");
        ExpectNear(grandchild->WorldPosition(), tip);
    }

    // Without a parent, local and world space coincide, so both checks use the same position.
    item->SetParent(nullptr);
    ExpectNear(item->WorldPosition(), position);
    ExpectNear(item->LocalPosition(), position);

    item->SetParent(newParent, false);
    {
        SCOPED_TRACE("without keepWorldPose the local values stay");
        ExpectNear(item->LocalPosition(), position);
    }
}

TEST(Transform, WorldSettersRespectTheParent) {
    World world;
    Entity* parent = world.CreateEntity("parent");
    parent->SetLocalPosition({0, 1, 0});
    parent->SetLocalRotation(Yaw(180));
    Entity* child = world.CreateEntity("child", parent);
    // Undoing the parent by hand: (3, 1, 4) - (0, 1, 0) = (3, 0, 4), which a half turn about Y
    // takes to (-3, 0, -4). The yaw left over is 90 - 180 = -90.
    child->SetWorldPose({3, 1, 4}, Yaw(90));
    ExpectNear(child->WorldPosition(), {3, 1, 4});
    ExpectNear(child->LocalPosition(), {-3, 0, -4});
    ExpectSameRotation(child->WorldRotation(), Yaw(90));
    ExpectSameRotation(child->LocalRotation(), Yaw(-90));
}

TEST(Transform, EulerAnglesRoundTrip) {
    World world;
    Entity* e = world.CreateEntity("e");
    const glm::vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {30, 0, 0}, {0, 0, -45}, {10, 120, 35}};
    for (const glm::vec3& angles : cases) {
        e->SetLocalEulerDegrees(angles);
        Entity* probe = world.CreateEntity("probe");
        // Angles read back may differ from those set and still mean the same turn, so they go
        // through a second entity and the rotations are compared.
        probe->SetLocalEulerDegrees(e->LocalEulerDegrees());
        ExpectSameRotation(probe->LocalRotation(), e->LocalRotation());
    }
    e->SetLocalEulerDegrees({0, 90, 0});
    {
        SCOPED_TRACE("yaw 90 turns forward (+Z) to +X");
        ExpectNear(e->Forward(), {1, 0, 0});
    }
}
