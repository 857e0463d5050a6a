// Buying on each side of the small arena: the purse or the army's value moves only for a
// unit that was made.

#include <gtest/gtest.h>

#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "tests/game/battle/SmallArena.h"

namespace {

using game::Teams;

class Army : public battle_test::SmallArena {};

TEST_F(Army, ATypeWhoseTemplateMakesNoUnitIsNotCharged) {
    struct Case {
        const char* name;
        bool sandbox;
        int side;  // AddUnit's side code: 0 campaign, 1 sandbox blue, 2 sandbox red
        Teams team;
        float startMoney;  // the purse in a campaign, the army's value in the sandbox
        float Money(const game::BattleSystem& b) const {
            return side == 0 ? b.currMoney() : side == 1 ? b.MoneyBlue() : b.MoneyRed();
        }
    };
    const Case cases[] = {
        {"campaign", false, 0, Teams::Team1, 90.0f},
        {"sandbox blue", true, 1, Teams::Team1, 0.0f},
        {"sandbox red", true, 2, Teams::Team2, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Database::Instance()->IsSandbox = c.sandbox;
        game::BattleSystem* battle = Open(1);  // level 2: a purse of 90, no enemies
        ASSERT_NE(battle, nullptr);
        const auto& army = c.team == Teams::Team1 ? battle->Team1Stats() : battle->Team2Stats();
        ASSERT_EQ(c.Money(*battle), c.startMoney);
        battle->ChooseFaction(0);
        ASSERT_EQ(battle->ChosenData().size(), 2u);

        battle->ChooseUnit(1);  // "Hollow": its template has no unit controller
        ASSERT_NE(battle->ChosenObject(), nullptr);
        battle->AddUnit(c.side, 30.0f);
        EXPECT_TRUE(army.empty());
        EXPECT_EQ(c.Money(*battle), c.startMoney) << "nothing was made, so nothing is paid";

        battle->ChooseUnit(0);  // "Grunt", a real unit
        battle->AddUnit(c.side, 40.0f);
        ASSERT_EQ(army.size(), 1u);
        EXPECT_EQ(army[0]->currTeam, c.team);
        EXPECT_EQ(c.Money(*battle), c.startMoney + (c.side == 0 ? -40.0f : 40.0f));
    }
}

}  // namespace
