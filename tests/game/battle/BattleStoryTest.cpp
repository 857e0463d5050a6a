// The story of a fight on a real arena (campaign level 3 of arena 1: three Archers), with the
// fight's weapons held so that only the test's blows land: who dealt each hurt and kill, what
// was nobody's, the live count as units fall, the result panel's figures; and the speed and
// pause of a fight, from its keys and buttons, back at full speed once the round is decided.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ui/UiText.h"
#include "game/battle/BattleTally.h"
#include "game/weapons/WeaponParent.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;
using game::Teams;

class BattleStory : public BattleScenario {
protected:
    // Opens level 3 with two blue units of the first type and starts the fight, every weapon
    // held.
    void StartHeldFight() {
        Open("arena1", Mode::Campaign, 2);
        SelectAffordable(0);
        Tap(BLUE_A);
        Tap(BLUE_B);
        for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
        ASSERT_TRUE(battle->isEnemySpawned());
        blue = Living(battle->Team1Stats());
        red = Living(battle->Team2Stats());
        ASSERT_EQ(blue.size(), 2u);
        ASSERT_EQ(red.size(), 3u);
        battle->StartGame();
        ASSERT_FALSE(battle->isPlacing);
        for (const auto* army : {&blue, &red})
            for (Movement* unit : *army)
                if (unit->weaponScript) {
                    auto& weapon = static_cast<game::WeaponParent&>(*unit->weaponScript);
                    weapon.CanSwing = false;
                    weapon.CooldownDuration = 1e9f;
                }
    }
    void Key(const char* name) {
        world->input.keysPressed.emplace_back(name);
        world->RunFrame(FRAME);
    }
    std::string Shown(const engine::Ref<engine::ui::UiText>& text) const { return text ? text->text : "(none)"; }
    const game::BattleTally& Tally() const { return battle->Tally(); }
    const game::BattleTally::TypeFigures& TypeOf(const Movement& unit) const {
        for (const auto& type : Tally().Types())
            if (type.team == unit.currTeam && type.type == unit.currentUnitData->Name()) return type;
        ADD_FAILURE() << "no type for " << unit.GetEntity().Name();
        return Tally().Types().front();
    }

    std::vector<Movement*> blue, red;
};

TEST_F(BattleStory, HurtsAndKillsAreCreditedToTheirMakersAndTheRestToOthers) {
    StartHeldFight();
    const game::BattleScreen& screen = battle->Screen();
    world->RunFrame(FRAME);
    EXPECT_EQ(Shown(screen.liveCountBlue), "2");
    EXPECT_EQ(Shown(screen.liveCountRed), "3");
    const float archerHealth = red[0]->Health();

    // A blow by a blue unit, then its killing blow: only the health the Archer had counts.
    red[0]->TakeDamage(10.0f, glm::vec3(0.0f), blue[0]);
    red[0]->DealDamage(100000.0f, blue[0]);
    ASSERT_TRUE(red[0]->isDead);
    // A poison a blue unit gave ticks on its maker's account, until a blow of nobody's kills.
    red[1]->SetPoison(30.0f, blue[1]);
    Run(2.5f);
    const float poisoned = archerHealth - red[1]->Health();
    ASSERT_GT(poisoned, 0.0f) << "no poison tick in 2.5 s";
    red[1]->DealDamage(100000.0f);
    ASSERT_TRUE(red[1]->isDead);
    // A red blow on a red unit is nobody's (no enemy's) too, as is a hurt on a corpse.
    red[2]->DealDamage(5.0f, red[1]);
    red[0]->DealDamage(50.0f, blue[0]);
    // A red blow on blue is red's.
    blue[0]->DealDamage(7.0f, red[2]);
    world->RunFrame(FRAME);
    EXPECT_EQ(Shown(screen.liveCountBlue), "2");
    EXPECT_EQ(Shown(screen.liveCountRed), "1");

    const auto& swordsmen = TypeOf(*blue[0]);
    EXPECT_EQ(&swordsmen, &TypeOf(*blue[1])) << "both blue units are of the first type";
    EXPECT_EQ(swordsmen.fielded, 2);
    EXPECT_EQ(swordsmen.kills, 1);
    EXPECT_FLOAT_EQ(swordsmen.damage, archerHealth + poisoned);
    const auto& archers = TypeOf(*red[2]);
    EXPECT_EQ(archers.fielded, 3);
    EXPECT_EQ(archers.lost, 2);
    EXPECT_EQ(archers.kills, 0);
    EXPECT_FLOAT_EQ(archers.damage, 7.0f);

    const auto& redSide = Tally().Side(Teams::Team2);
    EXPECT_EQ(redSide.fielded, 3);
    EXPECT_EQ(redSide.lost, 2);
    EXPECT_EQ(redSide.lostToOther, 1);
    EXPECT_EQ(swordsmen.kills + redSide.lostToOther, redSide.lost) << "every loss is someone's kill or other";
    EXPECT_FLOAT_EQ(redSide.damageByOther, archerHealth - poisoned + 5.0f);
    EXPECT_FLOAT_EQ(Tally().Side(Teams::Team1).damageByOther, 0.0f);
    EXPECT_FLOAT_EQ(Tally().Side(Teams::Team1).cost, 2.0f * blue[0]->currentUnitData->price);
    EXPECT_FLOAT_EQ(redSide.cost, 3.0f * red[0]->currentUnitData->price);
    ASSERT_NE(Tally().Best(), nullptr);
    EXPECT_EQ(Tally().Best(), &swordsmen);

    // The last one falls to a blue blow: the round is won and its story shown.
    red[2]->DealDamage(100000.0f, blue[1]);
    Run(1.0f);
    ASSERT_TRUE(battle->Flow().IsDecided());
    EXPECT_EQ(swordsmen.kills, 2);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.2f", battle->BattleSeconds());
    EXPECT_EQ(Shown(screen.storyTime).rfind("用时 " + std::string(seconds) + " 秒", 0), 0u) << Shown(screen.storyTime);
    EXPECT_NE(Shown(screen.storyBlue).find("存活 2/2   损失 0"), std::string::npos) << Shown(screen.storyBlue);
    EXPECT_NE(Shown(screen.storyRed).find("存活 0/3   损失 3"), std::string::npos) << Shown(screen.storyRed);
    // The panel names the type as the player reads it, here in Chinese.
    ASSERT_NE(blue[1]->currentUnitData.Get(), nullptr);
    const std::string shownName = blue[1]->currentUnitData->ShownName(0);
    EXPECT_NE(shownName, swordsmen.type) << "the record has its Chinese name";
    EXPECT_NE(Shown(screen.storyBlue).find(shownName + " ×2   击杀 2   伤害 "), std::string::npos)
        << Shown(screen.storyBlue);
    EXPECT_NE(Shown(screen.storyBest).find("最佳兵种：" + shownName), std::string::npos) << Shown(screen.storyBest);
    EXPECT_NE(Shown(screen.storyBest).find("击杀 1"), std::string::npos) << "one kill was nobody's";
    ASSERT_TRUE(screen.storyPanel);
    EXPECT_FLOAT_EQ(screen.storyPanel->LocalScale().x, 1.0f);
    EXPECT_FALSE(screen.fightReadouts->IsActivated()) << "the speed buttons go with the fight";

    // Hurts after the decision are not the fight's.
    blue[0]->DealDamage(3.0f, red[2]);
    EXPECT_FLOAT_EQ(archers.damage, 7.0f);

    // Continuing takes the story away with the result.
    battle->Continue();
    Run(1.0f);
    ASSERT_TRUE(battle->isPlacing);
    EXPECT_FLOAT_EQ(screen.storyPanel->LocalScale().x, 0.0f);
}

TEST_F(BattleStory, SpeedKeysHoldFramesAndThePauseStopsGameTimeButNotTheButtons) {
    StartHeldFight();
    const game::BattleScreen& screen = battle->Screen();
    EXPECT_EQ(Shown(screen.speedText), "1×");
    // Over the frames after the key, the share of frames that run at full game time.
    const auto gameFramesOf = [&](int frames) {
        const double before = world->time.time;
        Run(frames * FRAME);
        return (world->time.time - before) / FRAME;
    };
    const struct {
        const char* key;
        const char* label;
        double share;
    } cases[] = {{"2", "0.5×", 0.5}, {"3", "0.25×", 0.25}, {"1", "1×", 1.0}, {"P", "已暂停", 0.0}, {"P", "1×", 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key);
        EXPECT_EQ(Shown(screen.speedText), c.label);
        EXPECT_NEAR(gameFramesOf(40), 40 * c.share, 1e-6);
        EXPECT_EQ(battle->Clock().IsPaused(), c.share == 0.0);
    }

    // Paused, the physics stands still and the buttons still answer: the speed button picks
    // the next speed and lets the fight run again.
    Key("P");
    EXPECT_EQ(Shown(screen.pauseText), "继续");
    const auto steps = world->time.physicsStepCount;
    Run(0.5f);
    EXPECT_EQ(world->time.physicsStepCount, steps);
    battle->Actions().Run("CycleSpeed", 0);
    EXPECT_FALSE(battle->Clock().IsPaused());
    EXPECT_EQ(Shown(screen.speedText), "0.5×");
    EXPECT_EQ(Shown(screen.pauseText), "暂停");
    Run(0.5f);
    EXPECT_GT(world->time.physicsStepCount, steps);

    // The decision brings full speed back, and so does the next placement phase.
    Key("3");
    for (Movement* unit : red) unit->DealDamage(100000.0f);
    world->RunFrame(FRAME);
    ASSERT_TRUE(battle->Flow().IsDecided());
    EXPECT_EQ(battle->Clock().SpeedIndex(), 0);
    EXPECT_FLOAT_EQ(world->time.timeScale, 1.0f);
    Key("P");
    EXPECT_FALSE(battle->Clock().IsPaused()) << "the keys belong to the fight";
}

}  // namespace
}  // namespace battle_test
