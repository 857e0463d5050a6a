// Ray casts and overlap queries.

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Collider;

// Each test builds a small scene with Shape, steps the world once, then queries `physics` and
// compares the result with the exact collider pointers kept while building.
class QueryTest : public PhysicsTest {
protected:
    // Sets only name, position and layer. The caller adds the collider afterwards, so one helper
    // serves spheres, boxes and capsules.
    engine::Entity* Shape(const char* name, glm::vec3 at, int layer) {
        engine::Entity* e = world.CreateEntity(name);
        e->SetWorldPosition(at);
        e->SetLayer(layer);
        return e;
    }
};

// Each collider's nearest surface point is 0.05 m inside or outside a 2 m sphere at the origin.
TEST_F(QueryTest, OverlapSphereReturnsExactlyTheCollidersWithinTheRadiusOnMaskedLayers) {
    struct Expect {
        Collider* collider;
        bool inside;
    };
    std::vector<Expect> expected;
    // The order of calls matters: each one appends to `expected`, and the trigger check at the end
    // of the test picks its sphere by index.
    auto sphere = [&](glm::vec3 at, float r, int layer, bool inside, bool trigger = false) {
        auto* c = Shape("Sphere", at, layer)->AddComponent<engine::SphereCollider>();
        c->radius = r;
        c->overlapOnly = trigger;
        expected.push_back({c, inside});
    };
    // Surface at 2.45 - 0.5 = 1.95, so it is caught although its centre lies outside the 2 m
    // sphere. The next one ends at 2.55 - 0.5 = 2.05 and is missed.
    sphere({2.45f, 0, 0}, 0.5f, 0, true);
    sphere({0, -2.55f, 0}, 0.5f, 0, false);
    sphere({0, 0, 1.0f}, 0.1f, 5, false);        // inside, but on a masked-out layer
    sphere({0, 0, -1.0f}, 0.1f, 0, true, true);  // a trigger counts
    auto* box = Shape("Box", {1.5f, 0, 1.5f}, 0)->AddComponent<engine::BoxCollider>();
    box->size = glm::vec3(0.6f);  // nearest corner (1.2, 0.3, 1.2) lies 1.72 m away
    expected.push_back({box, true});
    engine::Entity* turned = Shape("TurnedBox", {0, 0, 0}, 0);
    turned->SetWorldPosition({0, 2.6f, 0});
    turned->SetWorldRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    auto* diamond = turned->AddComponent<engine::BoxCollider>();
    diamond->size = glm::vec3(0.5f);  // its lowest edge at 2.6 - 0.354 = 2.246: outside
    expected.push_back({diamond, false});
    // The centre is raised 1 m, so the closest point lies on the straight side. Measured from the
    // capsule's centre the distance would be 2.46 - 0.3 = 2.16, a wrong miss.
    auto* capsule = Shape("Capsule", {-2.25f, 1.0f, 0}, 0)->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 3.0f;  // its axis passes 2.25 m from the centre: surface 1.95 m
    expected.push_back({capsule, true});

    // A two-part body: only the part inside comes back, and the body on a wanted layer.
    engine::Entity* body = Shape("Body", {0, 0, 3.0f}, 0);
    // Without gravity the step below does not pull the body down, which would eat into the 0.05 m
    // margin.
    body->AddComponent<engine::Body>()->affectedByGravity = false;
    engine::Entity* nearPart = world.CreateEntity("Near", body);
    // World z is 3.0 - 0.8 = 2.2, less the radius 0.25 gives 1.95: inside. The far part sits at
    // 3.5 and starts at 3.25: outside.
    nearPart->SetLocalPosition({0, 0, -0.8f});
    auto* nearBall = nearPart->AddComponent<engine::SphereCollider>();
    nearBall->radius = 0.25f;  // surface at 1.95
    expected.push_back({nearBall, true});
    engine::Entity* farPart = world.CreateEntity("Far", body);
    farPart->SetLocalPosition({0, 0, 0.5f});
    auto* farBall = farPart->AddComponent<engine::SphereCollider>();
    farBall->radius = 0.25f;
    expected.push_back({farBall, false});

    Steps(1);
    const std::vector<Collider*> found =
        physics.OverlapSphere(glm::vec3(0.0f), 2.0f, engine::LayerBit(0) | engine::LayerBit(2));
    for (const Expect& e : expected) {
        const bool got = std::find(found.begin(), found.end(), e.collider) != found.end();
        EXPECT_EQ(got, e.inside) << e.collider->GetEntity().Path();
    }
    // The loop above cannot see duplicates or colliders it does not know. The size check does:
    // five entries are marked inside, so exactly five may come back.
    EXPECT_EQ(found.size(), size_t(std::count_if(expected.begin(), expected.end(), [](auto& e) { return e.inside; })));
    const std::vector<Collider*> noTriggers = physics.OverlapSphere(glm::vec3(0.0f), 2.0f, engine::ALL_LAYERS, false);
    // Index 3 is the fourth `sphere` call, the trigger. All layers are allowed here, so only the
    // last argument can have left it out.
    EXPECT_EQ(std::count(noTriggers.begin(), noTriggers.end(), expected[3].collider), 0);
}

TEST_F(QueryTest, OverlapBoxFollowsTheBoxRotation) {
    // Two balls that a 1 × 1 × 4 box along X catches only when it is turned 90° about Y.
    auto* onZ = Shape("OnZ", {0, 0, 1.8f}, 0)->AddComponent<engine::SphereCollider>();
    onZ->radius = 0.1f;
    auto* onX = Shape("OnX", {1.8f, 0, 0}, 0)->AddComponent<engine::SphereCollider>();
    onX->radius = 0.1f;
    Steps(1);
    // Half extents, so the box reaches 2 m along X but only 0.5 m along Z. The ball on X spans 1.7
    // to 1.9 and fits; the one on Z needs the turn.
    const glm::vec3 half(2.0f, 0.5f, 0.5f);
    const auto straight = physics.OverlapBox(glm::vec3(0.0f), half, glm::quat(1, 0, 0, 0));
    const auto turned =
        physics.OverlapBox(glm::vec3(0.0f), half, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // Comparing whole vectors also proves that the other ball is absent.
    EXPECT_EQ(straight, std::vector<Collider*>{onX});
    EXPECT_EQ(turned, std::vector<Collider*>{onZ});
}

TEST_F(QueryTest, RayCastFindsTheNearestColliderOnTheMaskedLayers) {
    Ground(0.0f);
    auto* near = Shape("Near", {0, 1, 3}, 4)->AddComponent<engine::BoxCollider>();
    near->size = glm::vec3(1.0f);
    auto* far = Shape("Far", {0, 1, 6}, 0)->AddComponent<engine::SphereCollider>();
    far->radius = 0.5f;
    Steps(1);
    const auto first = physics.RayCast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider, near);
    // The box is centred at z = 3 with half size 0.5, so its front face is at 2.5. The ray runs
    // level at y = 1 and cannot meet the ground.
    EXPECT_NEAR(first->distance, 2.5f, 1e-3f);
    EXPECT_NEAR(first->point.z, 2.5f, 1e-3f);
    EXPECT_GT(glm::dot(first->normal, glm::vec3(0, 0, -1)), 0.999f);

    // With layer 4 taken out of the mask the ray passes through the box and reaches the sphere at
    // 6 - 0.5 = 5.5.
    const auto skipping = physics.RayCast({0, 1, 0}, {0, 0, 1}, 100.0f, ~engine::LayerBit(4));
    ASSERT_TRUE(skipping);
    EXPECT_EQ(skipping->collider, far);
    EXPECT_NEAR(skipping->distance, 5.5f, 1e-3f);
    EXPECT_FALSE(physics.RayCast({0, 1, 0}, {0, 0, 1}, 2.0f)) << "too short";

    // Starts at z = 0.5, clear of the box that begins at z = 2.5, so the ground is the first thing
    // below.
    const auto down = physics.RayCast({0.5f, 5, 0.5f}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->entity->Name(), "Ground");
    EXPECT_NEAR(down->point.y, 0.0f, 1e-3f);
    EXPECT_EQ(down->body, nullptr);
}

}  // namespace
}  // namespace physics_test
