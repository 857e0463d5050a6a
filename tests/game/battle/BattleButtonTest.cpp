// Screen buttons run battle actions by name: the controller's own, those another component
// adds, none once their owner is gone, and a line in the log for a name nobody added.

#include <gtest/gtest.h>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/battle/BattleButton.h"
#include "game/battle/PlacementInput.h"
#include "game/units/UnitData.h"
#include "tests/game/battle/SmallArena.h"

namespace {

class BattleButtons : public battle_test::SmallArena {
protected:
    // Makes a new entity on each call, so two presses of one action come from two separate
    // buttons. The entity's name carries the action, which the log check in the last test relies
    // on.
    game::BattleButton* Button(const std::string& action, int index) {
        auto* button = world->CreateEntity("Button " + action)->AddComponent<game::BattleButton>();
        button->action = action;
        button->index = index;
        return button;
    }
};

TEST_F(BattleButtons, TheControllersButtonsRunItsOperations) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_TRUE(Button("ChooseFaction", 3)->Invoke());
    EXPECT_EQ(battle->IndexFaction(), 3);
    // Back to faction 0 before a unit is chosen, because the unit index counts within the chosen
    // faction's list.
    ASSERT_TRUE(Button("ChooseFaction", 0)->Invoke());
    EXPECT_TRUE(Button("ChooseUnit", 0)->Invoke());
    ASSERT_NE(battle->ChosenObject(), nullptr);
    EXPECT_EQ(battle->ChosenObject(), &battle->ChosenData()[0]->unitPrefab);
    EXPECT_TRUE(Button("UndoSpawn", 0)->Invoke());
    EXPECT_TRUE(battle->IsDeleteMode());
    EXPECT_TRUE(Button("UndoSpawn", 0)->Invoke());
    EXPECT_FALSE(battle->IsDeleteMode());

    // The unit chosen above costs 40, which leaves 50 of the purse of 90; clearing the army pays
    // the price back.
    battle->AddUnit(0, 40.0f);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    EXPECT_TRUE(Button("ClearAllUnits", 0)->Invoke());
    EXPECT_TRUE(battle->Team1Stats().empty());
    EXPECT_EQ(battle->currMoney(), 90.0f);
}

TEST_F(BattleButtons, AnotherComponentsActionLivesAsLongAsItsOwner) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    engine::Entity* owner = world->CreateEntity("Tutorial");
    auto* component = owner->AddComponent<game::PlacementInput>();  // any component may own actions
    int seen = -1;
    battle->Actions().Add("Wave", *component, [&seen](int index) { seen = index; });
    EXPECT_TRUE(Button("Wave", 7)->Invoke());
    EXPECT_EQ(seen, 7);

    world->Destroy(owner);
    // The earlier press left 7 here, so without this reset a stray call with the same index would
    // go unnoticed.
    seen = -1;
    EXPECT_FALSE(battle->Actions().Has("Wave")) << "destroyed at the frame's end, gone at once";
    // Completes the destruction, so the press below runs with the owner really gone and not just
    // marked.
    world->RunFrame(0.01f);
    engine::LogCapture log;
    EXPECT_FALSE(Button("Wave", 7)->Invoke());
    EXPECT_EQ(seen, -1);
    EXPECT_EQ(log.Count("\"Wave\" is no action of its screen"), 1);
}

TEST_F(BattleButtons, AnUnknownNameLogsTheButtonAndDoesNothing) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    // Capturing starts once the arena is open, so lines logged while loading do not count towards
    // the single one expected.
    engine::LogCapture log;
    EXPECT_FALSE(Button("ChooseFactoin", 2)->Invoke());
    // Would be 2 if the misspelt name had been matched to the real action.
    EXPECT_EQ(battle->IndexFaction(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Button ChooseFactoin"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("BattleButton.action"), std::string::npos) << log.Lines()[0];
}

}  // namespace
