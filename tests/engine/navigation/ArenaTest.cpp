/*
 * Loads arena1 in a headless game world and has an agent plan a path from one side to the other.
 * It plans once before any frame has run and once after, so the mesh must be usable as soon as
 * LoadScene returns.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

// A real arena: its mesh exists before the first physics step and joins the two armies' areas.
TEST(NavArena, PathFromTheBlueAreaToTheRedArea) {
    // A new data folder has no cached mesh in it, which is why the source must be Built below.
    testing_support::TempFolder data;
    app::CommandLine cl;
    cl.headless = true;
    cl.contentDir = RAGTAG_TEST_CONTENT_DIR;
    cl.dataDir = data.Path();
    std::unique_ptr<engine::World> world = app::MakeGameWorld(cl);
    ASSERT_TRUE(world->LoadScene("arena1"));
    engine::NavigationWorld* nav = engine::Navigation(*world);
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->Mesh(), nullptr);
    EXPECT_EQ(nav->Source(), engine::NavigationWorld::MeshSource::Built);
    EXPECT_EQ(nav->CacheFolder(), data.Path() / "cache" / "navmesh");

    engine::Entity* unit = world->CreateEntity("Unit");
    unit->SetWorldPosition({-11.0f, 1.0f, 2.0f});
    // The agent is on a child with no position of its own, so the path has to start from the
    // parent's.
    auto* agent = world->CreateEntity("Agent", unit)->AddComponent<engine::NavAgent>();
    ASSERT_TRUE(agent->PlanPath({11.0f, 1.0f, -3.0f}));
    const auto& corners = agent->PathCorners();
    ASSERT_GE(corners.size(), 2u);
    EXPECT_NEAR(corners.front().x, -11.0f, 0.05f);
    EXPECT_NEAR(corners.back().x, 11.0f, 0.05f);
    EXPECT_NEAR(corners.back().z, -3.0f, 0.05f);
    // The goal was given at y = 1, but the path ends on the ground.
    EXPECT_NEAR(corners.back().y, 0.0f, 0.25f);
    world->RunFrame(0.02f);
    EXPECT_TRUE(agent->PlanPath({11.0f, 1.0f, -3.0f}));
}
