#include <string>

#include "NavFixture.h"

using nav_test::CrossesRect;
using nav_test::NavTest;

namespace {

// A 24 x 24 m floor as a triangle mesh wound facing down (physics takes either winding).
void MeshFloor(engine::World& world) {
    engine::Entity* e = world.CreateEntity("Floor");
    auto* mesh = e->AddComponent<engine::MeshCollider>();
    mesh->vertices = {{-12.0f, 0.0f, -12.0f}, {12.0f, 0.0f, -12.0f}, {12.0f, 0.0f, 12.0f}, {-12.0f, 0.0f, 12.0f}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
}

}  // namespace

// Every collider kind reaches the mesh in its world pose: a floor of triangles, and in the
// way across it a sphere, a capsule lying along z and a box turned about y.
TEST_F(NavTest, EveryColliderKindShapesTheMesh) {
    MeshFloor(world);
    const struct {
        std::string name;
        void (*add)(engine::World&);
        float halfX, halfZ;  // what the straight line must not cross, inside the shape's footprint
    } shapes[] = {
        {"sphere",
         [](engine::World& w) {
             engine::Entity* e = w.CreateEntity("Rock");
             e->AddComponent<engine::SphereCollider>()->radius = 2.0f;
         },
         1.5f, 1.5f},
        {"capsule",
         [](engine::World& w) {
             engine::Entity* e = w.CreateEntity("Log");
             e->SetWorldPosition({0.0f, 0.5f, 0.0f});
             auto* c = e->AddComponent<engine::CapsuleCollider>();
             c->radius = 1.0f;
             c->height = 14.0f;
             c->axis = engine::Axis::Z;
         },
         0.7f, 6.0f},
        {"turned box",
         [](engine::World& w) {
             engine::Entity* e = w.CreateEntity("Crate");
             e->SetWorldPosition({0.0f, 1.0f, 0.0f});
             e->SetLocalEulerDegrees({0.0f, 45.0f, 0.0f});
             e->SetLocalScale({2.0f, 1.0f, 2.0f});
             e->AddComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 2.0f};
         },
         1.5f, 1.5f},
    };
    engine::NavigationWorld& nav = Navigation();
    engine::NavAgent* agent = Agent({-8.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->PlanPath({8.0f, 0.0f, 0.0f})) << "the downward-facing floor is walkable";
    ASSERT_EQ(agent->PathCorners().size(), 2u);
    for (const auto& shape : shapes) {
        engine::Entity* before = world.CreateEntity("Marker");
        shape.add(world);
        nav.Rebuild();
        ASSERT_TRUE(agent->PlanPath({8.0f, 0.0f, 0.0f})) << shape.name;
        EXPECT_GT(agent->PathCorners().size(), 2u) << shape.name;
        EXPECT_FALSE(CrossesRect(agent->PathCorners(), 0.0f, 0.0f, shape.halfX, shape.halfZ)) << shape.name;
        // Take the shape away again for the next one: every root made after the marker.
        bool after = false;
        for (engine::Entity* root : world.LoadedScene().Roots()) {
            after = after || root == before;
            if (after) world.Destroy(root);
        }
        Steps(1);
    }
}
