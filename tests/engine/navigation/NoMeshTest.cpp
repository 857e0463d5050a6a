/*
 * Each case fills an empty world through a plain function, then adds navigation and checks that
 * there is no mesh, that planning fails and that the log holds one line with the expected reason.
 * The scene has to be built before Navigation() is called, because the mesh is made from what the
 * world contains at that point.
 */
#include <string>

#include "NavFixture.h"
#include "engine/physics/Body.h"
#include "engine/scene/Log.h"

namespace {

struct NoMeshCase {
    const char* name;
    // Takes the base fixture because NoMesh is declared further down; builders that need its
    // members cast back to it, which is valid only when the running test is a NoMesh.
    void (*build)(nav_test::NavTest&);
    const char* reason;  // in the log line
};

// Makes the protected members public so that the free builder functions can use them.
class NoMesh : public nav_test::NavTest, public ::testing::WithParamInterface<NoMeshCase> {
public:
    using NavTest::Box;
    using NavTest::world;
};

void Nothing(nav_test::NavTest&) {}

void TriggerOnly(nav_test::NavTest& t) {
    static_cast<NoMesh&>(t)
        .Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f})
        ->GetComponent<engine::BoxCollider>()
        ->overlapOnly = true;
}

void DisabledOnly(nav_test::NavTest& t) {
    static_cast<NoMesh&>(t)
        .Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f})
        ->GetComponent<engine::BoxCollider>()
        ->SetEnabled(false);
}

void BodyOnly(nav_test::NavTest& t) {
    auto& n = static_cast<NoMesh&>(t);
    engine::Entity* crate = n.Box({0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
    // The lid has no Body of its own: a collider under a parent with one must not count as static
    // either.
    engine::Entity* lid = n.world.CreateEntity("Lid", crate);
    lid->AddComponent<engine::BoxCollider>()->size = {30.0f, 0.2f, 30.0f};
    crate->AddComponent<engine::Body>();
}

void TooSteep(nav_test::NavTest& t) {
    // A slab tilted 60 degrees: geometry, but nowhere to stand.
    static_cast<NoMesh&>(t).Box({0.0f, 0.0f, 0.0f}, {20.0f, 0.5f, 20.0f})->SetLocalEulerDegrees({0.0f, 0.0f, 60.0f});
}

}  // namespace

// Scenes without a mesh: the caller learns it from PlanPath, and the log says why, once.
TEST_P(NoMesh, LogsOneLineNamingTheSceneAndPlansNothing) {
    const NoMeshCase& c = GetParam();
    c.build(*this);
    engine::LogCapture log;
    engine::NavigationWorld& nav = Navigation();
    EXPECT_EQ(nav.Mesh(), nullptr);
    EXPECT_EQ(nav.Source(), engine::NavigationWorld::MeshSource::None);
    engine::NavAgent* agent = Agent({-5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent->PlanPath({5.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(agent->PathCorners().empty());
    // A second failed plan must not add a log line; the count below stays at one.
    EXPECT_FALSE(agent->PlanPath({1.0f, 0.0f, 0.0f}));
    agent->PlaceAt({2.0f, 3.0f, 1.0f});
    EXPECT_EQ(agent->GetEntity().WorldPosition(), glm::vec3(2.0f, 3.0f, 1.0f)) << "placed where asked";
    Steps(3);
    // Stops here on a mismatch, since the messages below read Lines()[0].
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("\"Untitled\""), 1) << log.Lines()[0];
    EXPECT_EQ(log.Count(c.reason), 1) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Scenes, NoMesh,
                         ::testing::Values(NoMeshCase{"Nothing", Nothing, "no static colliders"},
                                           NoMeshCase{"TriggerOnly", TriggerOnly, "no static colliders"},
                                           NoMeshCase{"DisabledOnly", DisabledOnly, "no static colliders"},
                                           NoMeshCase{"BodyOnly", BodyOnly, "no static colliders"},
                                           NoMeshCase{"TooSteep", TooSteep, "no floor"}),
                         [](const auto& info) { return std::string(info.param.name); });
