#include <cmath>

#include "NavFixture.h"

using nav_test::CrossesRect;
using nav_test::NavTest;
using nav_test::PathLength;

namespace {

constexpr float RADIUS = 0.35f;  // the agent radius the mesh is built for

// Ground 30 x 30 m with a wall 1 m thick across x = 0 from z = -8 to z = 8.
class WallTest : public NavTest {
protected:
    void SetUp() override {
        Ground();
        Box({0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 16.0f}, "Wall");
    }
};

}  // namespace

TEST_F(WallTest, PathGoesRoundTheWallNotThroughIt) {
    engine::NavigationWorld& nav = Navigation();
    ASSERT_EQ(nav.Source(), engine::NavigationWorld::MeshSource::Built);
    engine::NavAgent* agent = Agent({-5.0f, 1.0f, 1.0f});
    ASSERT_TRUE(agent->PlanPath({5.0f, 1.0f, -1.0f}));
    const std::vector<glm::vec3>& corners = agent->PathCorners();
    ASSERT_GE(corners.size(), 3u) << "a straight line would go through the wall";
    // Ends on the floor under the start and the destination.
    EXPECT_NEAR(corners.front().x, -5.0f, 0.05f);
    EXPECT_NEAR(corners.front().z, 1.0f, 0.05f);
    EXPECT_NEAR(corners.back().x, 5.0f, 0.05f);
    EXPECT_NEAR(corners.back().z, -1.0f, 0.05f);
    for (const glm::vec3& c : corners) EXPECT_NEAR(c.y, 0.0f, 0.25f);
    // No segment over the wall grown by the agent radius (a little less, for voxel rounding).
    EXPECT_FALSE(CrossesRect(corners, 0.0f, 0.0f, 0.5f + RADIUS - 0.1f, 8.0f + RADIUS - 0.1f));
    // Round one end: at least the two legs to the wall's corner and back.
    const float leg = std::hypot(5.0f, 8.0f + RADIUS);
    EXPECT_GT(PathLength(corners), 2.0f * leg - 1.0f);
    EXPECT_LT(PathLength(corners), 2.0f * leg + 3.0f);
}

TEST_F(WallTest, AgentPlacedOnTheFloorOutsideTheWall) {
    Navigation();
    engine::NavAgent* agent = Agent({-5.0f, 0.0f, 0.0f});
    struct Case {
        glm::vec3 asked;
        float minAbsX;  // how far from the wall's middle the placed point must be
    };
    const Case cases[] = {
        {{-3.0f, 1.5f, 2.0f}, 2.9f}, {{4.0f, -0.4f, -6.0f}, 3.9f}, {{0.1f, 1.0f, 0.0f}, 0.5f + RADIUS - 0.1f}};
    for (const Case& c : cases) {
        agent->PlaceAt(c.asked);
        const glm::vec3 at = agent->GetEntity().WorldPosition();
        EXPECT_NEAR(at.y, 0.0f, 0.25f) << c.asked.x;
        EXPECT_GE(std::abs(at.x), c.minAbsX) << c.asked.x;
        EXPECT_NEAR(at.z, c.asked.z, 0.3f) << c.asked.x;
    }
}

TEST_F(WallTest, AgentThatIsNotRunningPlansNothing) {
    Navigation();
    engine::NavAgent* agent = Agent({-5.0f, 0.0f, 0.0f});
    ASSERT_TRUE(agent->PlanPath({5.0f, 0.0f, 0.0f}));
    ASSERT_FALSE(agent->PathCorners().empty());
    const struct {
        const char* name;
        void (*off)(engine::NavAgent&);
        void (*on)(engine::NavAgent&);
    } cases[] = {
        {"disabled", [](engine::NavAgent& a) { a.SetEnabled(false); }, [](engine::NavAgent& a) { a.SetEnabled(true); }},
        {"inactive entity", [](engine::NavAgent& a) { a.GetEntity().SetActivated(false); },
         [](engine::NavAgent& a) { a.GetEntity().SetActivated(true); }},
    };
    for (const auto& c : cases) {
        c.off(*agent);
        EXPECT_FALSE(agent->PlanPath({5.0f, 0.0f, 0.0f})) << c.name;
        EXPECT_TRUE(agent->PathCorners().empty()) << c.name;
        c.on(*agent);
        EXPECT_TRUE(agent->PlanPath({5.0f, 0.0f, 0.0f})) << c.name;
    }
}

TEST_F(WallTest, DestinationOffTheMeshHasNoPath) {
    Navigation();
    engine::NavAgent* agent = Agent({-5.0f, 0.0f, 0.0f});
    // Far outside the ground, and high above it (beyond the search box).
    EXPECT_FALSE(agent->PlanPath({60.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(agent->PlanPath({5.0f, 20.0f, 0.0f}));
    EXPECT_TRUE(agent->PathCorners().empty());
}
