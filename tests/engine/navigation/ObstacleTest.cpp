#include <string>

#include "NavFixture.h"

using nav_test::NavTest;
using nav_test::PathLength;

namespace {

// Obstacle changes reach the mesh within a few physics steps.
constexpr int SETTLE_STEPS = 5;

}  // namespace

TEST_F(NavTest, ObstacleBlocksACorridorUntilItGoes) {
    // The only floor is a strip 20 m long and 3 m wide.
    Ground(20.0f, 3.0f);
    engine::NavigationWorld& nav = Navigation();
    engine::NavAgent* agent = Agent({-8.0f, 0.0f, 0.0f});
    const glm::vec3 goal{8.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent->PlanPath(goal));

    // Switched on as a unit's corpse is: an inactive child entity activated.
    engine::Entity* holder = world.CreateEntity("Corpse");
    engine::Entity* child = world.CreateEntity("Obstacle", holder);
    child->SetActivated(false);
    auto* obstacle = child->AddComponent<engine::NavObstacle>();
    obstacle->radius = 1.6f;
    Steps(SETTLE_STEPS);
    EXPECT_TRUE(agent->PlanPath(goal)) << "an inactive obstacle cuts nothing";

    child->SetActivated(true);
    EXPECT_TRUE(agent->PlanPath(goal)) << "the mesh changes at the physics step, not at once";
    Steps(SETTLE_STEPS);
    EXPECT_TRUE(nav.Mesh()->UpToDate());
    EXPECT_FALSE(agent->PlanPath(goal));
    EXPECT_TRUE(agent->PathCorners().empty());
    // Each side of it is still walkable.
    EXPECT_TRUE(agent->PlanPath({-3.0f, 0.0f, 0.5f}));

    child->SetActivated(false);
    Steps(SETTLE_STEPS);
    ASSERT_TRUE(agent->PlanPath(goal));
    EXPECT_NEAR(PathLength(agent->PathCorners()), 16.0f, 0.1f);
}

TEST_F(NavTest, ObstacleInADoorForcesADetourAndFreesItWhenSwitchedOff) {
    Ground();
    // A wall across x = 0 with a 2 m door at z = 0; beyond z = 10 the way is open.
    Box({0.0f, 1.5f, -8.0f}, {1.0f, 3.0f, 14.0f}, "WallSouth");
    Box({0.0f, 1.5f, 5.5f}, {1.0f, 3.0f, 9.0f}, "WallNorth");
    Navigation();
    engine::NavAgent* agent = Agent({-5.0f, 0.0f, 0.0f});
    const glm::vec3 goal{5.0f, 0.0f, 0.0f};
    ASSERT_TRUE(agent->PlanPath(goal));
    const float throughDoor = PathLength(agent->PathCorners());
    ASSERT_LT(throughDoor, 10.5f);
    const float roundTheEnd = 2.0f * std::hypot(5.0f, 10.35f);

    const struct {
        std::string name;
        void (*off)(engine::NavObstacle&);
    } ways[] = {
        {"component disabled", [](engine::NavObstacle& o) { o.SetEnabled(false); }},
        {"entity deactivated", [](engine::NavObstacle& o) { o.GetEntity().SetActivated(false); }},
        {"entity destroyed", [](engine::NavObstacle& o) { o.GetWorld().Destroy(&o.GetEntity()); }},
    };
    for (const auto& way : ways) {
        engine::NavObstacle* obstacle = Obstacle({0.0f, 0.0f, 0.0f}, 1.5f);
        Steps(SETTLE_STEPS);
        ASSERT_TRUE(agent->PlanPath(goal)) << way.name;
        EXPECT_GT(PathLength(agent->PathCorners()), roundTheEnd - 1.0f) << way.name;
        for (const glm::vec3& c : agent->PathCorners()) EXPECT_GT(glm::distance(c, glm::vec3(0.0f)), 1.5f) << way.name;

        way.off(*obstacle);
        Steps(SETTLE_STEPS);
        ASSERT_TRUE(agent->PlanPath(goal)) << way.name;
        EXPECT_NEAR(PathLength(agent->PathCorners()), throughDoor, 0.05f) << way.name;
    }
}

TEST_F(NavTest, ObstacleFollowsItsEntityWhenItMovesFar) {
    Ground(20.0f, 3.0f);
    Navigation();
    engine::NavAgent* agent = Agent({-8.0f, 0.0f, 0.0f});
    engine::NavObstacle* obstacle = Obstacle({-20.0f, 0.0f, 0.0f}, 1.6f);  // off the strip
    Steps(SETTLE_STEPS);
    ASSERT_TRUE(agent->PlanPath({8.0f, 0.0f, 0.0f}));
    // Carried onto the strip (a corpse pushed along): the corridor closes where it lies now.
    obstacle->GetEntity().SetWorldPosition({2.0f, 0.0f, 0.0f});
    Steps(SETTLE_STEPS);
    EXPECT_FALSE(agent->PlanPath({8.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(agent->PlanPath({0.0f, 0.0f, 0.0f}));
}

TEST_F(NavTest, ObstaclesBeyondOneBatchAllArrive) {
    // More obstacles at once than the tile cache takes in one request batch: each still cuts.
    Ground(40.0f, 40.0f);
    engine::NavigationWorld& nav = Navigation();
    std::vector<engine::NavObstacle*> posts;
    for (int i = 0; i < 100; ++i)
        posts.push_back(Obstacle({-18.0f + 4.0f * (i % 10), 0.0f, -18.0f + 4.0f * (i / 10)}, 0.6f));
    nav.Settle();
    ASSERT_TRUE(nav.Mesh()->UpToDate());
    for (engine::NavObstacle* post : posts) {
        const glm::vec3 at = post->GetEntity().WorldPosition();
        const std::optional<glm::vec3> floor = nav.NearestPoint(at);
        ASSERT_TRUE(floor.has_value());
        // Outlines are simplified by up to EDGE_ERROR cells, so the hole is a little smaller.
        // The hole is the post grown by the agent radius, less the outline's simplification.
        EXPECT_GT(glm::distance(glm::vec2(floor->x, floor->z), glm::vec2(at.x, at.z)), 0.6f) << at.x << ", " << at.z;
    }
}
