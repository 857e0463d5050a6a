// The team rings on a real arena: at the fight's start every unit gets a ring in its team's
// colour that follows its hip on the ground, touches nothing, and goes with the unit's death;
// and the rings leave the physics exactly as it was (the same pose hash with and without them).

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "app/PoseHash.h"
#include "engine/physics/Collider.h"
#include "game/units/TeamMarker.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;
using game::TeamMarker;


class TeamRings : public BattleScenario {
protected:
    void StartFight() {
        const glm::vec3 points[] = {BLUE_A, BLUE_B, BLUE_C};
        for (const glm::vec3& p : points) {
            SelectAffordable(SWORDSMAN);
            Tap(p);
        }
        ASSERT_EQ(battle->Team1Stats().size(), 3u);
        battle->StartGame();
        ASSERT_TRUE(battle->IsFighting());
    }
    std::vector<TeamMarker*> Markers() const { return world->FindAllActive<TeamMarker>(); }
    TeamMarker* MarkerOf(const Movement& unit) const {
        for (TeamMarker* marker : Markers())
            if (marker->unit.Get() == &unit) return marker;
        return nullptr;
    }
};

TEST_F(TeamRings, EveryUnitWearsItsTeamsRingUnderItsHipUntilItDies) {
    Open("arena1", Mode::Campaign, 3);
    EXPECT_TRUE(Markers().empty()) << "none while placing";
    StartFight();
    Run(1.0f);
    std::vector<Movement*> units = Living(battle->Team1Stats());
    for (Movement* red : Living(battle->Team2Stats())) units.push_back(red);
    ASSERT_GT(units.size(), 3u);
    EXPECT_EQ(Markers().size(), units.size());
    for (const Movement* unit : units) {
        SCOPED_TRACE(unit->GetEntity().Path());
        TeamMarker* marker = MarkerOf(*unit);
        ASSERT_NE(marker, nullptr);
        engine::Entity& ring = marker->GetEntity();
        const glm::vec3 hip = unit->hip->Position();
        EXPECT_LT(glm::distance(glm::vec2(ring.WorldPosition().x, ring.WorldPosition().z), glm::vec2(hip.x, hip.z)),
                  0.2f)
            << "under the hip, a frame behind at most";
        EXPECT_NEAR(ring.WorldPosition().y, TeamMarker::LIFT, 1e-4f) << "on the ground";
        const engine::render::Material& team = unit->currTeam == game::Teams::Team1 ? unit->matTeam1 : unit->matTeam2;
        const auto* rim = ring.Find("Rim")->GetComponent<engine::render::MeshVisual>();
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->DrawnMaterial().color, team.color);
        EXPECT_TRUE(ring.FindInChildren<engine::Body>() == nullptr &&
                    ring.FindInChildren<engine::Collider>() == nullptr)
            << "drawn, never touched";
    }
    EXPECT_NE(MarkerOf(*units.front())
                  ->GetEntity()
                  .Find("Rim")
                  ->GetComponent<engine::render::MeshVisual>()
                  ->DrawnMaterial()
                  .color,
              MarkerOf(*units.back())
                  ->GetEntity()
                  .Find("Rim")
                  ->GetComponent<engine::render::MeshVisual>()
                  ->DrawnMaterial()
                  .color)
        << "the two sides' rings differ";

    Movement& dying = *units.front();
    dying.DealDamage(100000.0f);
    ASSERT_TRUE(dying.isDead);
    world->RunFrame(FRAME);
    world->RunFrame(FRAME);
    EXPECT_EQ(MarkerOf(dying), nullptr) << "the ring goes with its unit's death";
}

// The same fight twice, once with its rings taken away at the start: every body ends where it
// did, step for step.
TEST_F(TeamRings, TheRingsLeaveThePhysicsAsItWas) {
    app::PoseHash hashes[2];
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Open("arena1", Mode::Campaign, 3);
        StartFight();
        const bool withRings = run == 0;
        ASSERT_FALSE(Markers().empty());
        if (!withRings)
            for (TeamMarker* marker : Markers()) world->Destroy(&marker->GetEntity());
        Run(6.0f);
        hashes[run] = app::HashBodyPoses(*world);
        if (withRings) {
            EXPECT_FALSE(Markers().empty());
        }
        world.reset();
    }
    EXPECT_GT(hashes[0].bodies, 30);
    EXPECT_EQ(hashes[0].bodies, hashes[1].bodies);
    EXPECT_EQ(hashes[0].value, hashes[1].value);
}

}  // namespace
}  // namespace battle_test
