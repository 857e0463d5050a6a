// A placed unit that leaves the arena before the battle starts (pushed over the bounds while
// the armies are set up) is switched off by the bounds. It is then no part of its army: the
// start counts the units that can still fall, so that side's wipe-out still decides the round,
// and a lost round puts back only what stayed on the field.

#include <gtest/gtest.h>

#include "engine/ui/UiText.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "game/weapons/WeaponParent.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;
using game::Teams;

const glm::vec3 FAR_OFF{300.0f, 5.0f, 0.0f};  // well outside every arena's bounds

class LeftBeforeStart : public BattleScenario {
protected:
    std::vector<engine::Ref<Movement>>& Units(Teams team) {
        return team == Teams::Team1 ? battle->Team1Stats() : battle->Team2Stats();
    }
    // No weapon of either army strikes, so only the test's blows decide.
    void HoldFire() {
        for (Teams team : {Teams::Team1, Teams::Team2})
            for (Movement* unit : Living(Units(team)))
                if (auto* weapon = dynamic_cast<game::WeaponParent*>(unit->weaponScript.Get())) {
                    weapon->CanSwing = false;
                    weapon->CooldownDuration = 1e9f;
                }
    }
};

TEST_F(LeftBeforeStart, AUnitPushedOutBeforeTheStartIsNoLongerCountedInItsArmy) {
    const struct {
        const char* name;
        Mode mode;
        Teams pushed;             // the side one of whose units leaves the arena
        std::string_view result;  // the result's text key when the rest of that side falls
    } cases[] = {
        {"campaign, a blue unit", Mode::Campaign, Teams::Team1, game::text::RESULT_LOSE},
        {"campaign, a red unit of the level", Mode::Campaign, Teams::Team2, game::text::RESULT_WIN},
        {"sandbox, a red unit", Mode::Sandbox, Teams::Team2, game::text::RESULT_BLUE_WINS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode == Mode::Sandbox ? "arena3" : "arena1", c.mode, 2);
        SelectAffordable(0);
        for (const glm::vec3& p : {BLUE_A, BLUE_B, BLUE_C}) Tap(p);
        if (c.mode == Mode::Sandbox) {
            SelectAffordable(2);
            for (const glm::vec3& p : {RED_A, RED_B}) Tap(p);
        }
        for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
        ASSERT_TRUE(battle->isEnemySpawned());
        std::vector<engine::Ref<Movement>>& side = Units(c.pushed);
        ASSERT_GE(side.size(), 2u);
        const size_t before = side.size();
        const game::Army& army = battle->ArmyOf(c.pushed);
        const size_t placedBefore = army.placed.size();

        Movement& leaving = *side.front();
        leaving.GetEntity().SetWorldPosition(FAR_OFF);
        world->RunFrame(FRAME);
        ASSERT_FALSE(leaving.GetEntity().IsActivated()) << "the bounds switched it off";
        ASSERT_FALSE(leaving.isDead) << "a unit in standby is removed, not killed";

        battle->StartGame();
        ASSERT_FALSE(battle->isPlacing);
        EXPECT_EQ(side.size(), before - 1) << "still in its army";
        EXPECT_EQ(battle->MaximumCounter(c.pushed), static_cast<int>(before - 1));
        for (const engine::Ref<Movement>& unit : side) EXPECT_NE(unit.Get(), &leaving);
        // Only what the player placed has a record; the level's own units have none.
        EXPECT_EQ(army.placed.size(), placedBefore == 0 ? 0 : placedBefore - 1);
        for (const auto& [object, record] : army.placed) EXPECT_NE(record.movement.Get(), &leaving);

        HoldFire();
        // Every unit of the side still on the field falls (the one that left is not reached).
        for (Movement* unit : Living(side))
            if (unit != &leaving) unit->DealDamage(100000.0f);
        EXPECT_TRUE(battle->IsRoundFinished()) << "the rest of the side fell and nothing was decided";
        world->RunFrame(FRAME);
        EXPECT_TRUE(battle->Flow().IsDecided());
        EXPECT_EQ(battle->Screen().resultText->text, game::GameText(c.result));

        if (c.mode == Mode::Campaign && c.pushed == Teams::Team1) {
            // The lost round sets up again what stayed on the field, not the unit that left.
            battle->Restart();
            Run(0.5f);
            EXPECT_EQ(battle->Team1Stats().size(), before - 1);
        }
    }
}

// When every unit of a side left before the start, the battle does not start: that side has
// nothing to fight with, as if it had never been placed.
TEST_F(LeftBeforeStart, ASideWhoseEveryUnitLeftCannotStart) {
    Open("arena1", Mode::Campaign, 2);
    SelectAffordable(0);
    Tap(BLUE_A);
    for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    battle->Team1Stats().front()->GetEntity().SetWorldPosition(FAR_OFF);
    world->RunFrame(FRAME);
    battle->StartGame();
    EXPECT_TRUE(battle->isPlacing) << "started with no blue unit on the field";
    EXPECT_TRUE(battle->Team1Stats().empty());
    EXPECT_EQ(battle->Screen().informationText->text, game::GameText(game::text::START_NO_UNITS));
}

}  // namespace
}  // namespace battle_test
