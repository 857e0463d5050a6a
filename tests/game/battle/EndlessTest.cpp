// Endless rounds on three small fixture arenas over a hand-written catalogue: the purse and the
// front's budget by round, the front's grid, the run carried into the next arena after every
// tenth win, the revive offer and the endless result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RegisterRenderComponents.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiText.h"
#include "game/StartServices.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/core/Database.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/RegisterPresentationComponents.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "support/TempContent.h"

namespace {

using game::BattleSystem;
using game::Movement;
using game::Teams;

constexpr float FRAME = 0.02f;
const glm::vec3 CORNER{3.0f, 0.0f, -15.75f};  // the grid's corner in the fixture arenas

class Endless : public ::testing::Test {
protected:
    Endless() {
        content.Write("scenes/startup.json", R"({"name": "startup", "entities": []})");
        content.Write("scenes/menu.json", R"({"name": "menu", "entities": []})");
        // No campaign levels; endless runs walk through the three arenas.
        content.Write("levels/campaign.json", R"({"levelCount": 0, "arenas": [], "endlessArenas": [1, 2, 3]})");
        // The game's texts, as the game's content has them.
        std::ifstream texts(std::filesystem::path(RAGTAG_TEST_CONTENT_DIR) / game::GameTexts::FILE, std::ios::binary);
        content.Write(std::string(game::GameTexts::FILE), std::string(std::istreambuf_iterator<char>(texts), {}));
        // Two melee types, a ranged one and one not for sale.
        Unit("Grunt", 40, "Melee");
        Unit("Brute", 100, "Melee");
        Unit("Bowman", 250, "Long");
        Unit("Idle", 0, "Melee");
        // A unit template the catalogue has no record of.
        content.Write("templates/Units/Stray.json",
                      R"({"root": {"name": "Stray", "components": [{"type": "Movement"}]}})");
        content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
          "components": [{"type": "UnitDataManager", "classicUnit": ["Grunt", "Brute", "Bowman", "Idle"]}],
          "children": [{"template": "UnitData/Grunt"}, {"template": "UnitData/Brute"},
                       {"template": "UnitData/Bowman"}, {"template": "UnitData/Idle"}]}})");
    }

    void Unit(const std::string& name, int price, const std::string& range) {
        content.Write("templates/UnitData/" + name + ".json",
                      R"({"root": {"name": ")" + name + R"(", "components": [{"type": "UnitData", "price": )" +
                          std::to_string(price) + R"(, "health": 90, "attackRange": ")" + range +
                          R"(", "unitPrefab": "Units/)" + name + R"("}]}})");
        content.Write("templates/Units/" + name + ".json",
                      R"({"root": {"name": ")" + name + R"(", "components": [{"type": "Movement", "unitDataName": ")" +
                          name + R"("}]}})");
    }

    // Writes the three endless arenas with the roster (template paths), then opens endless
    // arena `arena` at `round` rounds won, as the previous arena or the menu left it.
    BattleSystem* Open(const std::vector<std::string>& roster, int round, int arena = 1) {
        std::string units;
        for (const std::string& unit : roster) units += (units.empty() ? "\"" : ", \"") + unit + "\"";
        std::string scenes = R"({"scenes": ["startup", "menu")";
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "endless" + std::to_string(i);
            scenes += ", \"" + name + "\"";
            content.Write("scenes/" + name + ".json", R"({"name": ")" + name + R"(", "entities": [
              {"name": "Team1Parent"}, {"name": "Team2Parent"}, {"name": "Marker"},
              {"name": "StartSpawn", "position": [3, 0, -15.75]},
              {"name": "Title", "components": [{"type": "UiText"}]},
              {"name": "Rounds", "components": [{"type": "UiText"}]},
              {"name": "Record", "components": [{"type": "UiText"}]},
              {"name": "Badge"}, {"name": "Continue", "active": false},
              {"name": "SureBlocker", "active": false}, {"name": "SurePanel"},
              {"name": "ReviveBlocker", "active": false}, {"name": "RevivePanel"},
              {"name": "BattleSystem", "components": [
                {"type": "BattleSystem", "_team1Parent": "Team1Parent", "_team2Parent": "Team2Parent",
                 "startSpawn": "StartSpawn", "_endlessUnits": [)" +
                                                          units + R"(]},
                {"type": "PlacementInput", "currentPlaceableObject": "Marker"},
                {"type": "BattleScreen", "levelText": "Title", "endlessResultText": "Rounds",
                 "endlessRecordText": "Record",
                 "beatHighscore": "Badge", "buttonContinue": "Continue", "areYouSureBlocker": "SureBlocker",
                 "areYouSurePanel": "SurePanel", "continueEndlessBlocker": "ReviveBlocker",
                 "continueEndlessPanel": "RevivePanel"}]}]})");
        }
        content.Write("scenes/scenes.json", scenes + "]}");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        // Each opening starts from an empty store.
        config.prefsFile = content.Path() / ("prefs" + std::to_string(++opened) + ".json");
        world = std::make_unique<engine::World>(config);
        engine::render::RegisterRenderComponents(world->Registry());
        engine::ui::RegisterUiComponents(world->Registry());
        game::RegisterCoreComponents(world->Registry());
        game::RegisterPresentationComponents(world->Registry());
        game::RegisterBattleComponents(world->Registry());
        engine::Tweens(*world);
        game::StartServices();
        db = game::Database::Instance();
        db->IsEndless = true;
        db->currentRound = round;
        db->ChangeScene(arena);
        world->RunFrame(FRAME);
        return Battle();
    }

    BattleSystem* Battle() const { return BattleSystem::Instance(); }
    std::string Title() const { return Battle()->Screen().levelText->text; }
    float Purse() const { return Battle()->currMoney(); }
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) world->RunFrame(FRAME);
    }

    // Buys Grunts at the marker for `spend` and starts the battle.
    void BuyAndStart(float spend) {
        BattleSystem& battle = *Battle();
        battle.ChooseUnit(0);
        for (float spent = 0.0f; spent + 40.0f <= spend + 1e-3f; spent += 40.0f) battle.AddUnit(0, 40.0f);
        battle.StartGame();
        ASSERT_FALSE(battle.isPlacing);
    }
    // Every unit of one side dies.
    void WipeOut(Teams side) {
        BattleSystem& battle = *Battle();
        for (int i = 0; i < battle.MaximumCounter(side); ++i) battle.IncreaseDeadCounter(side);
        ASSERT_TRUE(battle.IsRoundFinished());
    }

    // Names of the front's units in grid order, with their cells.
    struct Cell {
        std::string name;
        int column, row;
    };
    std::vector<Cell> Front() const {
        std::vector<Cell> cells;
        for (const auto& unit : Battle()->Team2Stats()) {
            if (!unit) continue;
            const glm::vec3 p = unit->GetEntity().WorldPosition() - CORNER;
            cells.push_back({unit->currentUnitData ? unit->currentUnitData->Name() : "?",
                             static_cast<int>(std::lround(p.x / 3.0f)), static_cast<int>(std::lround(p.z / 3.5f))});
        }
        return cells;
    }

    testing_support::TempFolder content;
    std::unique_ptr<engine::World> world;
    game::Database* db = nullptr;
    int opened = 0;
};

// The purse grows by 100 a round won up to round 40 and stays there; the red front gets 150
// less, spent whole when the roster's price divides it.
TEST_F(Endless, IncomeAndFrontBudgetFollowTheRoundUpToForty) {
    const struct {
        int round;
        float income;
        size_t brutes;  // 100 each: the front's budget / 100
    } cases[] = {{0, 750.0f, 6}, {1, 850.0f, 7}, {39, 4650.0f, 45}, {40, 4750.0f, 46}, {45, 4750.0f, 46}};
    for (const auto& c : cases) {
        SCOPED_TRACE("round " + std::to_string(c.round));
        BattleSystem* battle = Open({"Units/Brute"}, c.round);
        ASSERT_NE(battle, nullptr);
        EXPECT_FLOAT_EQ(Purse(), c.income) << "a fresh scene has nothing left over";
        EXPECT_FLOAT_EQ(battle->RoundMoney(), c.income);
        EXPECT_EQ(Title(), "回合 " + std::to_string(c.round + 1));
        EXPECT_EQ(battle->Team2Stats().size(), c.brutes);
        EXPECT_FLOAT_EQ(battle->SpawnUnitMoney(), 0.0f);
        EXPECT_TRUE(battle->isEnemySpawned()) << "the front is there at once";
        for (const auto& unit : battle->Team2Stats()) {
            EXPECT_EQ(unit->currTeam, Teams::Team2);
            EXPECT_TRUE(unit->isLookingLeft);
            EXPECT_EQ(unit->GetEntity().Parent()->Name(), "Team2Parent");
        }
    }
}

TEST_F(Endless, UnspentMoneyIsCarriedIntoTheNextRound) {
    Open({"Units/Brute"}, 0);
    BuyAndStart(480.0f);  // twelve Grunts of 750
    EXPECT_FLOAT_EQ(Purse(), 270.0f);
    WipeOut(Teams::Team2);
    EXPECT_EQ(Battle()->Round(), 1);
    Battle()->Continue();
    EXPECT_TRUE(Battle()->isPlacing);
    EXPECT_TRUE(Battle()->Team1Stats().empty()) << "every round's army is bought afresh";
    EXPECT_FLOAT_EQ(Purse(), 270.0f + 850.0f);
    EXPECT_EQ(Title(), "回合 2");
    EXPECT_EQ(Battle()->Team2Stats().size(), 7u) << "a new front of 700";
}

// The Indonesian game shows the endless round and the rounds reached in Indonesian.
TEST_F(Endless, TheIndonesianGameShowsTheRoundsInIndonesian) {
    Open({"Units/Brute"}, 0);
    db->currentLanguage = game::Language::Indonesia;
    BuyAndStart(40.0f);
    WipeOut(Teams::Team2);
    Battle()->Continue();
    EXPECT_EQ(Title(), "Ronde 2");
    BuyAndStart(40.0f);
    WipeOut(Teams::Team1);
    Battle()->Continue();
    EXPECT_EQ(Battle()->Screen().endlessResultText->text, "Ronde : 2");
}

// A column fills from its middle row outwards, alternating, ten rows deep; the eleventh
// unit opens the next column in the middle again.
TEST_F(Endless, MeleeUnitsFillColumnsFromTheFrontInRowOrder) {
    Open({"Units/Grunt"}, 0);  // 600 in Grunts of 40 while 90 is left: thirteen
    const std::vector<Cell> front = Front();
    const int rows[] = {4, 5, 3, 6, 2, 7, 1, 8, 0, 9, 4, 5, 3};
    ASSERT_EQ(front.size(), std::size(rows));
    for (size_t i = 0; i < front.size(); ++i) {
        SCOPED_TRACE("unit " + std::to_string(i));
        EXPECT_EQ(front[i].column, i < 10 ? 0 : 1);
        EXPECT_EQ(front[i].row, rows[i]);
    }
    for (const auto& unit : Battle()->Team2Stats()) EXPECT_FLOAT_EQ(unit->GetEntity().WorldPosition().y, 0.0f);
}

TEST_F(Endless, TheFrontStopsAtSixtyThreeUnitsWithBudgetLeft) {
    Open({"Units/Grunt"}, 40);  // 4600 would buy 115
    const std::vector<Cell> front = Front();
    ASSERT_EQ(front.size(), 63u);
    EXPECT_FLOAT_EQ(Battle()->SpawnUnitMoney(), 4600.0f - 63 * 40.0f);
    EXPECT_EQ(front.back().column, 6);
    EXPECT_EQ(front.back().row, 3);
}

// Ranged units stand from the rearmost column forward, and a budget that no roster unit fits
// ends the front (here 100 left over, less than a Bowman).
TEST_F(Endless, RangedUnitsFillFromTheBackAndTheFrontEndsWhenNothingIsAffordable) {
    Open({"Units/Bowman", "Units/Idle", "Units/Stray"}, 5);  // 1100: four Bowmen
    const std::vector<Cell> front = Front();
    ASSERT_EQ(front.size(), 4u);
    const int rows[] = {4, 5, 3, 6};
    for (size_t i = 0; i < front.size(); ++i) {
        EXPECT_EQ(front[i].name, "Bowman") << "the free and the unknown entries are left out";
        EXPECT_EQ(front[i].column, 7);
        EXPECT_EQ(front[i].row, rows[i]);
    }
    EXPECT_FLOAT_EQ(Battle()->SpawnUnitMoney(), 100.0f);

    Open({"Units/Grunt", "Units/Bowman"}, 20);
    int melee = 0, ranged = 0;
    for (const Cell& cell : Front()) {
        SCOPED_TRACE(cell.name);
        (cell.name == "Bowman" ? ranged : melee)++;
        if (cell.name == "Bowman") {
            EXPECT_GE(cell.column, 6);
        } else {
            EXPECT_LE(cell.column, 4);
        }
    }
    EXPECT_GT(melee, 0);
    EXPECT_GT(ranged, 0);
    EXPECT_LT(Battle()->SpawnUnitMoney(), 90.0f);
}

// Continuing after the tenth, twentieth, ... win loads the next endless arena (the third
// wraps to the first) with the round count; so does a second chance at such a count.
TEST_F(Endless, EveryTenthWinMovesTheRunToTheNextArena) {
    const struct {
        const char* name;
        int arena, roundsWon;
        bool secondChance;
        const char* next;
    } cases[] = {
        {"tenth win in arena 3", 3, 9, false, "endless1"},
        {"twentieth win in arena 1", 1, 19, false, "endless2"},
        {"second chance at ten in arena 2", 2, 10, true, "endless3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({"Units/Brute"}, c.roundsWon, c.arena);
        BuyAndStart(120.0f);
        if (c.secondChance) {
            WipeOut(Teams::Team1);
            Battle()->GiveSecondChance();
            Run(1.0f);
        } else {
            WipeOut(Teams::Team2);
            EXPECT_EQ(Battle()->Round(), c.roundsWon + 1);
            Battle()->Continue();
            world->RunFrame(FRAME);
        }
        ASSERT_EQ(world->LoadedScene().Name(), c.next);
        const int carried = c.secondChance ? c.roundsWon : c.roundsWon + 1;
        EXPECT_EQ(db->currentRound, carried);
        EXPECT_EQ(Battle()->Round(), carried);
        EXPECT_EQ(Title(), "回合 " + std::to_string(carried + 1));
        EXPECT_FLOAT_EQ(Purse(), 750.0f + 100.0f * static_cast<float>(carried)) << "nothing carried but the count";
    }

    // Below a tenth win the run stays where it is.
    Open({"Units/Brute"}, 3, 2);
    BuyAndStart(40.0f);
    WipeOut(Teams::Team2);
    Battle()->Continue();
    world->RunFrame(FRAME);
    EXPECT_EQ(world->LoadedScene().Name(), "endless2");
    EXPECT_EQ(Title(), "回合 5");
}

// The result shows the rounds reached; the badge shows when the run ends at or above the
// stored best (which is then stored), not below it.
TEST_F(Endless, TheResultShowsTheBadgeAtOrAboveTheHighScore) {
    const struct {
        int roundsWon, highScore;
        bool badge;
        int stored;
    } cases[] = {{3, 3, true, 3}, {2, 3, false, 3}, {5, 3, true, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE("rounds " + std::to_string(c.roundsWon) + ", high score " + std::to_string(c.highScore));
        Open({"Units/Brute"}, c.roundsWon);
        db->highScore = c.highScore;
        BuyAndStart(40.0f);
        WipeOut(Teams::Team1);
        EXPECT_FALSE(Battle()->IsWin());
        Battle()->Continue();
        EXPECT_EQ(db->currentRound, 0);
        EXPECT_EQ(Battle()->Screen().endlessResultText->text, "回合 : " + std::to_string(c.roundsWon + 1));
        EXPECT_EQ(Battle()->Screen().beatHighscore->IsActivated(), c.badge);
        EXPECT_EQ(db->highScore, c.stored);
        EXPECT_EQ(world->Prefs().Contains("HIGHSCORE"), c.badge);
        if (c.badge) {
            EXPECT_EQ(world->Prefs().GetInt("HIGHSCORE"), c.stored);
        }
    }

    // A win above the best stores it at once.
    Open({"Units/Brute"}, 3);
    db->highScore = 3;
    BuyAndStart(40.0f);
    WipeOut(Teams::Team2);
    EXPECT_EQ(db->highScore, 4);
    EXPECT_EQ(world->Prefs().GetInt("HIGHSCORE"), 4);
}

// In endless mode surrender asks first: no keeps the battle going, yes ends the run with its
// summary (the rounds reached, the record), where surrender does nothing more and the retry
// starts a new run from round 0 with a fresh purse; a round decided while the question is open
// closes it.
TEST_F(Endless, SurrenderAsksFirstAndEndsTheRunWithItsSummary) {
    Open({"Units/Brute"}, 4);
    db->highScore = 6;
    BuyAndStart(200.0f);
    const game::BattleScreen& screen = Battle()->Screen();
    world->input.keysPressed = {"Escape"};
    world->RunFrame(FRAME);
    EXPECT_TRUE(screen.areYouSureBlocker->IsActivated());
    Run(1.0f);
    EXPECT_FLOAT_EQ(screen.areYouSurePanel->LocalScale().x, 1.0f);
    EXPECT_FALSE(Battle()->IsRoundFinished()) << "only asked";

    Battle()->CancelEscape();
    Run(1.0f);
    EXPECT_FALSE(screen.areYouSureBlocker->IsActivated());
    EXPECT_FLOAT_EQ(screen.areYouSurePanel->LocalScale().x, 0.0f);
    EXPECT_FALSE(Battle()->isPlacing);

    Battle()->EscapeMobile();
    Run(1.0f);
    Battle()->ConfirmEscape();
    Run(1.0f);
    EXPECT_FALSE(screen.areYouSureBlocker->IsActivated());
    EXPECT_FALSE(Battle()->isPlacing) << "the summary, not a silent restart";
    EXPECT_TRUE(Battle()->IsRoundFinished());
    EXPECT_EQ(screen.endlessResultText->text, "回合 : 5");
    EXPECT_EQ(screen.endlessRecordText->text, "记录 : 7");
    EXPECT_FALSE(screen.beatHighscore->IsActivated()) << "below the record";
    EXPECT_EQ(db->currentRound, 0);

    // On the summary a surrender (the button or Escape) asks nothing and changes nothing.
    Battle()->EscapeMobile();
    world->input.keysPressed = {"Escape"};
    world->RunFrame(FRAME);
    Run(1.0f);
    EXPECT_FALSE(screen.areYouSureBlocker->IsActivated());
    EXPECT_FALSE(Battle()->isPlacing);
    EXPECT_EQ(screen.endlessResultText->text, "回合 : 5");

    // Its retry: a new run in the next endless arena.
    Battle()->RetryEndless();
    world->RunFrame(FRAME);
    EXPECT_EQ(world->LoadedScene().Name(), "endless2");
    EXPECT_TRUE(Battle()->isPlacing);
    EXPECT_EQ(Battle()->Round(), 0);
    EXPECT_FLOAT_EQ(Purse(), 750.0f) << "nothing left over";
    EXPECT_EQ(Title(), "回合 1");
    EXPECT_EQ(Battle()->Team2Stats().size(), 6u) << "round 0's front";

    BuyAndStart(40.0f);
    Battle()->EscapeMobile();
    WipeOut(Teams::Team2);
    Run(1.0f);
    EXPECT_FALSE(Battle()->Screen().areYouSureBlocker->IsActivated());
    EXPECT_EQ(Battle()->Round(), 1);
}

// With no ad network the revive video is never ready: a defeat goes straight to the result.
// When it is ready the offer comes once per scene, and a new run makes it available again.
TEST_F(Endless, TheReviveOfferComesOncePerSceneWhenTheVideoIsReady) {
    Open({"Units/Brute"}, 2);
    BuyAndStart(40.0f);
    WipeOut(Teams::Team1);
    EXPECT_FALSE(Battle()->HasWatchedAd());
    EXPECT_FALSE(Battle()->Screen().continueEndlessBlocker->IsActivated());

    Open({"Units/Brute"}, 2);
    Battle()->ads.reviveVideoReady = [] { return true; };
    BuyAndStart(40.0f);
    WipeOut(Teams::Team1);
    EXPECT_TRUE(Battle()->HasWatchedAd());
    EXPECT_TRUE(Battle()->Screen().continueEndlessBlocker->IsActivated());
    // Taken: the lost round again, with 1000 more from now on.
    Battle()->GiveSecondChance();
    Run(1.0f);
    EXPECT_FALSE(Battle()->Screen().continueEndlessBlocker->IsActivated());
    EXPECT_TRUE(Battle()->isPlacing);
    EXPECT_EQ(Battle()->Round(), 2);
    EXPECT_FLOAT_EQ(Purse(), 950.0f - 40.0f + 950.0f + 1000.0f) << "the rest, the income and the bonus";

    // The second defeat in this scene: no offer, the result.
    BuyAndStart(40.0f);
    WipeOut(Teams::Team1);
    EXPECT_FALSE(Battle()->Screen().continueEndlessBlocker->IsActivated());

    // The result's retry starts a new run: no offer made yet, round 0, a fresh purse.
    Battle()->Continue();
    Run(1.0f);
    Battle()->RetryEndless();
    world->RunFrame(FRAME);
    EXPECT_FALSE(Battle()->HasWatchedAd());
    EXPECT_EQ(Battle()->Round(), 0);
    EXPECT_FLOAT_EQ(Purse(), 750.0f);
    Battle()->ads.reviveVideoReady = [] { return true; };
    BuyAndStart(40.0f);
    WipeOut(Teams::Team1);
    EXPECT_TRUE(Battle()->Screen().continueEndlessBlocker->IsActivated());

    // Declined: the result follows.
    Battle()->CancelContinue();
    Run(1.0f);
    EXPECT_FALSE(Battle()->Screen().continueEndlessBlocker->IsActivated());
    EXPECT_EQ(Battle()->Screen().endlessResultText->text, "回合 : 1");
}

}  // namespace
