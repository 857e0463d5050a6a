// On a real arena: the result screen leaves no battle control to use (joysticks hidden, zoom and
// surrender slid away) and a surrender there does nothing; a tap on a unit's spot says it is
// taken; the chosen unit's card wears the gold rim until the choice goes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;

class Refusals : public BattleScenario {
protected:
    std::string Message() const { return battle->Screen().informationText->text; }
    static float AnchoredY(const engine::Entity* e) {
        const auto* rect = e ? e->GetComponent<engine::ui::UiRect>() : nullptr;
        return rect ? rect->anchorOffset.y : 0.0f;
    }
    // The card behind unit button `i` of the bar (the image that takes the tap).
    const engine::ui::UiImage& Card(int i) const {
        const engine::Entity& icon = battle->Bar().unitButtons.at(static_cast<size_t>(i))->GetEntity();
        const engine::ui::UiImage* card = icon.Parent() ? icon.Parent()->GetComponent<engine::ui::UiImage>() : nullptr;
        EXPECT_NE(card, nullptr);
        return *card;
    }
    // Buys at the blue points, waits for the level's enemies and starts the battle.
    void StartWith(const std::vector<glm::vec3>& points) {
        SelectAffordable();
        for (const glm::vec3& p : points) Tap(p);
        for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
        battle->StartGame();
        ASSERT_FALSE(battle->isPlacing);
        Run(1.0f);  // the battle's controls slide in
    }
};

TEST_F(Refusals, TheResultHidesTheBattleControlsAndItsSurrenderDoesNothing) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "a won level" : "a lost level");
        Open("arena1", Mode::Campaign, 2);
        StartWith({BLUE_A});
        const game::BattleScreen& screen = battle->Screen();
        const float zoomShown = AnchoredY(screen.zoomParentButton.Get());
        const float escapeShown = AnchoredY(screen.buttonEscape.Get());
        ASSERT_TRUE(screen.joystickRotate->GetEntity().IsActivated()) << "the battle shows its controls";

        for (Movement* unit : Living(win ? battle->Team2Stats() : battle->Team1Stats())) unit->DealDamage(100000.0f);
        world->RunFrame(FRAME);
        ASSERT_TRUE(battle->IsRoundFinished());
        Run(1.0f);
        EXPECT_FALSE(screen.joystickMoveGame->GetEntity().IsActivated());
        EXPECT_FALSE(screen.joystickRotate->GetEntity().IsActivated());
        EXPECT_FLOAT_EQ(AnchoredY(screen.zoomParentButton.Get()), zoomShown - screen.gap) << "zoom slid out";
        EXPECT_FLOAT_EQ(AnchoredY(screen.buttonEscape.Get()), escapeShown + screen.gap) << "surrender slid out";

        // The surrender button's action (a tap that still reaches it), then Escape: nothing.
        const int levelNext = db->continueLevel;
        EXPECT_TRUE(battle->Actions().Run("EscapeMobile", 0));
        world->input.keysPressed = {"Escape"};
        world->RunFrame(FRAME);
        Run(1.0f);
        EXPECT_TRUE(battle->IsRoundFinished());
        EXPECT_FALSE(battle->isPlacing) << "the result stays up";
        EXPECT_EQ(db->continueLevel, levelNext);
        EXPECT_EQ(battle->PlayedLevel(), 2) << "no level was skipped or replayed";
    }
}

TEST_F(Refusals, ATapOnATakenSpotSaysSoAndPlacesNothing) {
    Open("arena1", Mode::Campaign, 0);
    SelectAffordable();
    Tap(BLUE_A);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    const float purse = battle->currMoney();
    Run(2.5f);  // the placement's own message, if any, is gone
    const int ducks = Played("duck");

    // Where the unit stands the ray stops on its body.
    const engine::Entity& placed = battle->Team1Stats().front()->GetEntity();
    Tap(placed.WorldPosition() + glm::vec3(0.0f, 0.9f, 0.0f));
    EXPECT_EQ(battle->Team1Stats().size(), 1u);
    EXPECT_FLOAT_EQ(battle->currMoney(), purse);
    EXPECT_EQ(Message(), game::GameText(game::text::PLACEMENT_OCCUPIED));
    EXPECT_EQ(Played("duck"), ducks + 1);

    // A free spot still buys.
    Run(2.5f);
    Tap(BLUE_C);
    EXPECT_EQ(battle->Team1Stats().size(), 2u);
}

TEST_F(Refusals, TheChosenUnitWearsAGoldRimUntilTheChoiceGoes) {
    Open("arena1", Mode::Campaign, 0);
    const glm::vec4 authored = Card(1).outlineColor;
    EXPECT_EQ(battle->Bar().MarkedButton(), -1) << "nothing chosen as the placement opens";

    SelectAffordable(0);
    EXPECT_EQ(battle->Bar().MarkedButton(), 0);
    EXPECT_NE(Card(0).outlineColor, authored);
    EXPECT_GT(Card(0).outlineWidth, Card(1).outlineWidth);
    EXPECT_EQ(Card(1).outlineColor, authored);

    SelectAffordable(1);
    EXPECT_EQ(battle->Bar().MarkedButton(), 1);
    EXPECT_EQ(Card(0).outlineColor, authored) << "one rim at a time";

    // A type the purse cannot pay keeps the choice and its rim.
    Purse() = 0.0f;
    battle->ChooseUnit(0);
    EXPECT_EQ(battle->Bar().MarkedButton(), 1);
    EXPECT_EQ(battle->ChosenObject(), &battle->ChosenData().at(1)->unitPrefab);

    // Another faction clears the choice and the rim.
    battle->ChooseFaction(1);
    EXPECT_EQ(battle->Bar().MarkedButton(), -1);
    EXPECT_EQ(battle->ChosenObject(), nullptr);
    EXPECT_EQ(Card(1).outlineColor, authored);
}

}  // namespace
}  // namespace battle_test
