// The placement phase on real arenas: the campaign's enemies arriving, buying, deleting,
// clearing, sandbox armies, and the army put back after a lost round.

#include <glm/geometric.hpp>

#include "engine/render/RenderSettings.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/battle/MoneyText.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;
using game::Teams;

// Where a placed unit's placement box is hit (the root stands at the feet).
glm::vec3 BoxOf(const Movement& unit) { return unit.GetEntity().WorldPosition() + glm::vec3(0.0f, 1.0f, 0.0f); }

// Each test opens its arena with Open before it touches battle; anything the opening should read,
// such as saved preferences, has to be written earlier.
class Placement : public BattleScenario {};

// The component is used without a null check, so the bar passed in must carry a UiRect. Bars are
// compared with one another by this offset, so the checks do not depend on absolute layout
// numbers.
float BarY(const engine::Entity* bar) { return bar->GetComponent<engine::ui::UiRect>()->anchorOffset.y; }

TEST_F(Placement, SetUpLaysOutThePlacementScreen) {
    // Written before Open, since the test expects the saved value to be in force as soon as the
    // arena is open.
    data.Write("prefs.json", R"({"version": 1, "values": {"GraphicsQuality": {"int": 2}}})");
    Open("arena4", Mode::Campaign, 20);
    EXPECT_EQ(engine::render::RenderSettingsOf(*world).Quality(), 2) << "the saved graphics quality applies";
    // Placement bars shown, the result and battle bars one gap out of view, pop-ups closed.
    EXPECT_FLOAT_EQ(BarY(battle->Screen().endTopParent.Get()),
                    BarY(battle->Screen().topParent.Get()) + battle->Screen().gap);
    // Hidden top bars sit at plus gap and hidden bottom bars at minus gap, so both leave the
    // screen outwards. With a gap of 300 and a top bar at -20, a hidden one is at 280.
    EXPECT_FLOAT_EQ(BarY(battle->Screen().topManual.Get()),
                    BarY(battle->Screen().topParent.Get()) + battle->Screen().gap);
    EXPECT_FLOAT_EQ(BarY(battle->Screen().endBotParent.Get()),
                    BarY(battle->Screen().botParent.Get()) - battle->Screen().gap);
    EXPECT_FLOAT_EQ(BarY(battle->Screen().ManualPanel.Get()),
                    BarY(battle->Screen().botParent.Get()) - battle->Screen().gap);
    // Closed pop-ups are scaled to zero, so their scale is what tells whether they show.
    EXPECT_EQ(battle->Screen().informationText->GetEntity().LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(battle->Screen().finalMiddle->LocalScale(), glm::vec3(0.0f));
    EXPECT_FALSE(battle->Screen().buttonContinue->IsActivated());
    EXPECT_FALSE(battle->Placement().PlaceAreaRed->IsActivated()) << "the red area is for the sandbox";
    EXPECT_TRUE(battle->Screen().moneyPanelUsual->IsActivated());
    EXPECT_FALSE(battle->Screen().moneyPanelSandbox->IsActivated());
    // Open counts levels from zero and the label from one: index 20 reads as 21.
    EXPECT_EQ(battle->Screen().levelText->text, "关卡 21");
    EXPECT_EQ(battle->Screen().continueText->text, "点击屏幕继续！");
    // The camera has come home.
    EXPECT_LT(glm::distance(battle->cam->GetEntity().WorldPosition(), battle->camStart->WorldPosition()), 1e-3f);

    world->input.keysPressed = {"Space"};
    world->RunFrame(FRAME);
    EXPECT_TRUE(battle->isPlacing) << "Space does nothing while placing";
}

TEST_F(Placement, LevelEnemiesArriveOneEvery50msThenTheArmyIsComplete) {
    // With 0 as the last argument the first arrival is still ahead when Open returns, which the k
    // = 0 pass below relies on.
    Open("arena1", Mode::Campaign, 0, 0.0f);
    const game::LevelUnitAndPosData* level =
        battle->_team2Parent ? battle->_team2Parent->GetComponent<game::LevelUnitAndPosData>() : nullptr;
    ASSERT_NE(level, nullptr) << "level 1's object is the red parent";
    const int n = static_cast<int>(level->UnitAndPosArray().size());
    ASSERT_GT(n, 0);
    EXPECT_EQ(battle->EnemyToSpawnTotal(), n);
    EXPECT_FALSE(battle->isEnemySpawned());

    // Frames of 5 ms, sampled half-way between arrivals: k enemies after (k + 0.5) x 0.05 s.
    const float start = world->time.time;
    // For k = 2 the sample falls at 0.125 s, between the second arrival at 0.10 s and the third at
    // 0.15 s, so a few frames of drift cannot change the count. The 1e-4 margin keeps float
    // rounding from adding an extra frame. The last pass, k = n, is where the army must report
    // itself complete.
    for (int k = 0; k <= n; ++k) {
        while (world->time.time - start < (k + 0.5f) * 0.05f - 1e-4f) world->RunFrame(0.005f);
        EXPECT_EQ(battle->EnemySpawnedIndex(), k) << "at " << (world->time.time - start) << " s";
        EXPECT_EQ(static_cast<int>(battle->Team2Stats().size()), k);
        EXPECT_EQ(battle->isEnemySpawned(), k == n);
    }
    // Index i is used on both sides, so this also fixes the order: enemies join the list in the
    // order of the level's entries.
    for (int i = 0; i < n; ++i) {
        const Movement* enemy = battle->Team2Stats()[i].Get();
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->currTeam, Teams::Team2);
        EXPECT_TRUE(enemy->isLookingLeft);
        EXPECT_TRUE(enemy->isStandby);
        EXPECT_EQ(enemy->GetEntity().Parent(), battle->_team2Parent.Get());
        // Level entries give positions relative to the level's object, hence the local position
        // rather than the world one.
        EXPECT_LT(glm::distance(enemy->GetEntity().LocalPosition(), level->UnitAndPosArray()[i].UnitPos()), 1e-3f);
        EXPECT_EQ(enemy->currentUnitData->Name(), level->UnitAndPosArray()[i].UnitName());
    }
    EXPECT_TRUE(battle->Team1Stats().empty());
    EXPECT_EQ(battle->currMoney(), level->LevelMoney());
    EXPECT_EQ(battle->Screen().currMoneyText->text, game::MoneyText(level->LevelMoney()));
}

TEST_F(Placement, TapBuysAtThePriceAndAShortPurseBuysNothing) {
    Open("arena2", Mode::Campaign, 5);
    const game::UnitData& type = SelectAffordable(0);
    // Set after the type is chosen and equal to its price, which tests the boundary: a purse that
    // just covers the price must buy and end at exactly zero.
    Purse() = type.price;  // exactly enough
    // Sounds are counted as a difference, so those played while the arena opened do not matter.
    const int spawns = Played("spawn");
    Tap(BLUE_A);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    EXPECT_EQ(battle->currMoney(), 0.0f);
    EXPECT_EQ(battle->Screen().currMoneyText->text, "0");
    EXPECT_EQ(Played("spawn"), spawns + 1);
    const Movement* bought = battle->Team1Stats()[0].Get();
    // Compares addresses: a unit points at the catalogue's own record, not at a copy.
    EXPECT_EQ(bought->currentUnitData, &type);
    EXPECT_EQ(bought->currTeam, Teams::Team1);
    EXPECT_TRUE(bought->isStandby);
    // Created where the ray met the top of the blue area, a little before the ground point.
    EXPECT_LT(glm::distance(bought->GetEntity().WorldPosition() * glm::vec3(1, 0, 1), BLUE_A), 0.15f);

    // The type chosen above is still selected, so being half a unit short is the one thing that
    // can stop this purchase.
    Purse() = type.price - 0.5f;
    const int ducks = Played("duck");
    Tap(BLUE_B);
    EXPECT_EQ(battle->Team1Stats().size(), 1u) << "nothing bought without the money";
    EXPECT_EQ(battle->currMoney(), type.price - 0.5f);
    EXPECT_TRUE(battle->IsAnimatingInformation());
    EXPECT_EQ(battle->Screen().informationText->text, "资金不足");
    EXPECT_EQ(Played("duck"), ducks + 1);

    Run(2.0f);  // the message closes; holding the button down places nothing more
    Purse() = 100000.0f;
    // The button is held without a fresh press while the purse is ample, so a unit placed here
    // could not be blamed on money.
    world->input.primaryHeld = true;
    Run(0.5f);
    world->input.primaryHeld = false;
    EXPECT_EQ(battle->Team1Stats().size(), 1u);
}

TEST_F(Placement, DeleteModeRefundsThePriceAndIgnoresLevelEnemies) {
    Open("arena1", Mode::Campaign, 3);
    Run(2.0f);  // every enemy is there
    ASSERT_FALSE(battle->Team2Stats().empty());
    const game::UnitData& type = SelectAffordable(1);
    Tap(BLUE_A);
    Tap(BLUE_C);
    ASSERT_EQ(battle->Team1Stats().size(), 2u);
    const float before = battle->currMoney();

    // Read before delete mode is switched on, to have the plain width to compare with.
    const float outline = battle->Screen().undoSpawnButton->GetComponent<engine::ui::UiImage>()->outlineWidth;
    battle->UndoSpawn();
    ASSERT_TRUE(battle->IsDeleteMode());
    EXPECT_GT(battle->Screen().undoSpawnButton->GetComponent<engine::ui::UiImage>()->outlineWidth, outline)
        << "the button shows that delete mode is on";
    const size_t enemies = battle->Team2Stats().size();
    Tap(BoxOf(*battle->Team2Stats()[0]));
    // Destroyed entities are freed at the end of a frame, so some frames have to pass before the
    // lists are read; checking straight after the tap could miss a deletion.
    Run(0.1f);
    EXPECT_EQ(Living(battle->Team2Stats()).size(), enemies) << "level enemies cannot be deleted";
    EXPECT_EQ(battle->currMoney(), before);

    const int fists = Played("fist");
    Tap(BoxOf(*battle->Team1Stats()[0]));
    Run(0.1f);
    EXPECT_EQ(battle->Team1Stats().size(), 1u);
    // The purse was noted after both purchases. From 1000 with a price of 100 it stood at 800, and
    // deleting one unit must bring it to 900.
    EXPECT_EQ(battle->currMoney(), before + type.price) << "refunds exactly the unit's price";
    EXPECT_EQ(Played("fist"), fists + 1);
    // The placement record has to go along with the unit, because a restart is expected to bring
    // back the recorded army.
    EXPECT_EQ(battle->Team1Placed().size(), 1u);

    // The refund alone covers another unit of this type, so lack of money cannot be why nothing is
    // bought.
    Tap(BLUE_B);  // in delete mode a tap on the ground buys nothing
    EXPECT_EQ(battle->Team1Stats().size(), 1u);
}

TEST_F(Placement, ClearAllRefundsToTheBudgetAndKeepsTheEnemies) {
    Open("arena1", Mode::Campaign, 2);
    Run(2.0f);
    const size_t enemies = battle->Team2Stats().size();
    ASSERT_GT(enemies, 0u);
    battle->ClearAllUnits();  // only enemies: money reset, no message
    EXPECT_EQ(battle->currMoney(), battle->RoundMoney());
    EXPECT_FALSE(battle->IsAnimatingInformation());

    SelectAffordable(0);
    Tap(BLUE_A);
    Tap(BLUE_B);
    ASSERT_EQ(battle->Team1Stats().size(), 2u);
    battle->ClearAllUnits();
    Run(0.1f);
    EXPECT_TRUE(battle->Team1Stats().empty());
    EXPECT_TRUE(battle->Team1Placed().empty());
    EXPECT_EQ(battle->currMoney(), battle->RoundMoney());
    EXPECT_EQ(Living(battle->Team2Stats()).size(), enemies);
}

TEST_F(Placement, ChoosingAFactionClearsTheSelection) {
    Open("arena1", Mode::Campaign, 0);
    SelectAffordable(0);
    ASSERT_NE(battle->ChosenObject(), nullptr);
    battle->ChooseFaction(1);
    EXPECT_EQ(battle->ChosenObject(), nullptr);
    EXPECT_EQ(battle->IndexFaction(), 1);
    // The bar shows exactly the faction's types; unused buttons are hidden.
    const size_t shown = battle->ChosenData().size();
    // Strictly fewer, so that the loop below meets at least one button that must be hidden.
    ASSERT_LT(shown, battle->Bar().unitButtons.size()) << "the test needs a faction with fewer types than buttons";
    for (size_t i = 0; i < battle->Bar().unitButtons.size(); ++i)
        EXPECT_EQ(battle->Bar().unitButtons[i]->GetEntity().IsActiveInTree(), i < shown) << "button " << i;
    EXPECT_EQ(battle->Bar().unitButtons[0]->sprite, battle->ChosenData()[0]->unitIcon);
    EXPECT_EQ(battle->Bar().unitPrices[0]->text, game::MoneyText(battle->ChosenData()[0]->price));
    Tap(BLUE_A);
    EXPECT_TRUE(battle->Team1Stats().empty()) << "no type chosen: the tap places nothing";

    // An unaffordable choice keeps the previous one: the next tap places the earlier type.
    const game::UnitData& cheap = SelectAffordable(0);
    // With exactly the cheap price in the purse, any dearer type is out of reach. The loop keeps
    // the last such index, and -1 would mean the faction has none.
    Purse() = cheap.price;
    int expensive = -1;
    for (size_t i = 0; i < battle->ChosenData().size(); ++i)
        if (battle->ChosenData()[i]->price > cheap.price) expensive = static_cast<int>(i);
    ASSERT_GE(expensive, 0);
    battle->ChooseUnit(expensive);
    EXPECT_EQ(battle->CurrentIndex(), 0);
    Run(2.0f);
    Tap(BLUE_A);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    EXPECT_EQ(battle->Team1Stats()[0]->currentUnitData, &cheap);
}

TEST_F(Placement, TheScreensButtonsRunTheirButtonActions) {
    Open("arena1", Mode::Campaign, 0);
    // An ASSERT inside the lambda leaves the lambda, not the test, so a missing button is reported
    // and the following steps still run. The frame after the click lets its effects take hold.
    auto click = [this](const std::string& path) {
        engine::Entity* entity = world->FindEntity("BattleScreen/" + path);
        ASSERT_NE(entity, nullptr) << path;
        auto* button = entity->GetComponent<engine::ui::UiButton>();
        ASSERT_NE(button, nullptr) << path;
        button->Click();
        world->RunFrame(FRAME);
    };
    // Nature goes first so that the later return to index 0 is a real change and not just the
    // starting value.
    click("Bottom/Factions/Nature");
    EXPECT_EQ(battle->IndexFaction(), 1);
    click("Bottom/Factions/Classic");
    EXPECT_EQ(battle->IndexFaction(), 0);
    Purse() = 100000.0f;
    click("Bottom/Units/Unit1");
    ASSERT_NE(battle->ChosenObject(), nullptr);
    // Button names count from zero, so Unit1 is the second type. The chosen object is the prefab
    // inside the catalogue record itself, hence the address comparison.
    EXPECT_EQ(battle->ChosenObject(), &battle->ChosenData()[1]->unitPrefab);
    Tap(BLUE_A);
    ASSERT_EQ(battle->Team1Stats().size(), 1u);
    click("Top/DeleteMode");
    EXPECT_TRUE(battle->IsDeleteMode());
    click("Top/DeleteMode");
    EXPECT_FALSE(battle->IsDeleteMode());
    click("Top/ClearAll");
    Run(0.1f);
    EXPECT_TRUE(battle->Team1Stats().empty());
    // Clearing resets the purse to the level's budget instead of adding prices back: a refund
    // would have returned it to the 100000 set above.
    EXPECT_EQ(battle->currMoney(), battle->RoundMoney());
}

TEST_F(Placement, SandboxPlacesBothArmiesAndSumsTheirValues) {
    Open("arena3", Mode::Sandbox);
    ASSERT_TRUE(battle->Placement().PlaceAreaRed->IsActiveInTree());
    EXPECT_EQ(battle->Screen().levelText->text, "沙盒");
    const game::UnitData& blue = SelectAffordable(0);
    Tap(BLUE_A);
    Tap(BLUE_B);
    const game::UnitData& red = SelectAffordable(2);
    Tap(RED_A);
    ASSERT_EQ(battle->Team1Stats().size(), 2u);
    ASSERT_EQ(battle->Team2Stats().size(), 1u);
    // Here the money figures are the worth of each army, not what is left to spend: two blue units
    // at 150 give 300. Doubling a float is exact, so plain equality holds.
    EXPECT_EQ(battle->MoneyBlue(), 2 * blue.price);
    EXPECT_EQ(battle->MoneyRed(), red.price);
    EXPECT_EQ(battle->Screen().moneyTextBlue->text, game::MoneyText(2 * blue.price));
    const Movement* redUnit = battle->Team2Stats()[0].Get();
    EXPECT_EQ(redUnit->currTeam, Teams::Team2);
    EXPECT_TRUE(redUnit->isLookingLeft);

    battle->UndoSpawn();
    // A red unit placed by hand can be deleted, unlike a campaign level's enemies.
    Tap(BoxOf(*redUnit));
    Run(0.1f);
    EXPECT_TRUE(battle->Team2Stats().empty());
    EXPECT_EQ(battle->MoneyRed(), 0.0f);

    // Switches delete mode off again; otherwise the next tap on the ground would place nothing.
    battle->UndoSpawn();
    SelectAffordable(2);
    Tap(RED_A);
    battle->Restart();  // a sandbox restart puts both armies back
    Run(0.5f);
    EXPECT_EQ(battle->Team1Stats().size(), 2u);
    EXPECT_EQ(battle->Team2Stats().size(), 1u);
    EXPECT_EQ(battle->MoneyBlue(), 2 * blue.price);
    EXPECT_EQ(battle->MoneyRed(), red.price);
}

TEST_F(Placement, RestartAfterALostRoundPutsTheSameArmyBack) {
    Open("arena1", Mode::Campaign, 1);
    Run(1.0f);
    const float budget = battle->RoundMoney();
    const game::UnitData& first = SelectAffordable(0);
    Tap(BLUE_A);
    const game::UnitData& second = SelectAffordable(1);
    Tap(BLUE_B);
    Tap(BLUE_C);
    ASSERT_EQ(battle->Team1Stats().size(), 3u);
    std::vector<std::pair<const game::UnitData*, glm::vec3>> placed;
    for (const auto& unit : battle->Team1Stats())
        placed.emplace_back(unit->currentUnitData.Get(), unit->GetEntity().WorldPosition());
    const size_t enemies = battle->Team2Stats().size();
    Run(1.0f);  // the bodies settle a little; the records keep the placing spot

    battle->SetWin(false);
    battle->Restart();
    Run(2.0f);
    ASSERT_EQ(battle->Team1Stats().size(), 3u);
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(battle->Team1Stats()[i]->currentUnitData, placed[i].first);
        EXPECT_LT(glm::distance(battle->Team1Placed()[i].second.Position, placed[i].second), 1e-3f);
    }
    EXPECT_EQ(battle->currMoney(), budget - first.price - 2 * second.price)
        << "the budget is reset, then the army is bought again";
    EXPECT_EQ(battle->Team2Stats().size(), enemies);
    EXPECT_TRUE(battle->isEnemySpawned());

    battle->SetWin(true);
    battle->Restart();
    Run(1.0f);
    EXPECT_TRUE(battle->Team1Stats().empty()) << "after a win the blue side starts empty";
    EXPECT_EQ(battle->currMoney(), budget);
}

}  // namespace
}  // namespace battle_test
