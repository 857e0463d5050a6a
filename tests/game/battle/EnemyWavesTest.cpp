// A campaign level's enemies over a small fixture arena and catalogue: the budget, the
// delayed creation, entries that name no unit, duplicates, an empty level.

#include <gtest/gtest.h>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/core/Database.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/presentation/RegisterPresentationComponents.h"
#include "game/units/Movement.h"
#include "support/TempContent.h"

namespace {

class EnemyWaves : public ::testing::Test {
protected:
    EnemyWaves() {
        content.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        content.Write("scenes/arena.json", R"({"name": "arena", "entities": [
          {"name": "Team1Parent"}, {"name": "Marker"},
          {"name": "BattleSystem", "components": [{"type": "BattleSystem", "_team1Parent": "Team1Parent",
            "currentPlaceableObject": "Marker"}]}]})");
        content.Write("templates/UnitData/Grunt.json",
                      R"({"root": {"name": "Grunt", "components": [{"type": "UnitData", "price": 40, "health": 90,
                          "unitPrefab": "Units/Grunt"}]}})");
        content.Write("templates/Units/Grunt.json",
                      R"({"root": {"name": "Grunt", "components": [{"type": "Movement", "unitDataName": "Grunt"}]}})");
        content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
          "components": [{"type": "UnitDataManager", "classicUnit": ["Grunt"]}],
          "children": [{"template": "UnitData/Grunt"}]}})");
        content.Write("levels/level001.json", R"({"root": {"name": "Level001", "components": [
          {"type": "LevelUnitAndPosData", "_levelMoney": 250, "_unitAndPosArray": [
            {"_unitFaction": 0, "_unitName": "Grunt", "_unitPos": [5, 0, 1]},
            {"_unitFaction": 0, "_unitName": "Ghost", "_unitPos": [6, 0, 1]},
            {"_unitFaction": 1, "_unitName": "Grunt", "_unitPos": [7, 0, 1]},
            {"_unitFaction": 0, "_unitName": "Grunt", "_unitPos": [8, 0, -2]}]}]}})");
        content.Write("levels/level002.json", R"({"root": {"name": "Level002", "components": [
          {"type": "LevelUnitAndPosData", "_levelMoney": 90}]}})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        config.prefsFile = content.Path() / "prefs.json";
        world = std::make_unique<engine::World>(config);
        game::RegisterCoreComponents(world->Registry());
        game::RegisterPresentationComponents(world->Registry());
        game::RegisterBattleComponents(world->Registry());
        engine::Tweens(*world);
    }

    game::BattleSystem* Open(int level) {
        game::Database::Instance()->continueLevel = level;
        world->LoadScene("arena");
        world->RunFrame(0.01f);
        return game::BattleSystem::Instance();
    }

    testing_support::TempFolder content;
    std::unique_ptr<engine::World> world;
};

TEST_F(EnemyWaves, EntriesNamingNoUnitAreSkippedAndTheArmyStillCompletes) {
    engine::LogCapture log;
    game::BattleSystem* battle = Open(0);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->currMoney, 250.0f);
    EXPECT_EQ(battle->RoundMoney(), 250.0f);
    EXPECT_EQ(battle->EnemyToSpawnTotal(), 4);
    world->RunFor(0.5f, 0.01f);
    EXPECT_TRUE(battle->isEnemySpawned()) << "the start button must not wait for enemies that cannot come";
    ASSERT_EQ(battle->Team2Stats.size(), 2u) << "Ghost is no record; Grunt is no nature unit";
    EXPECT_NE(battle->Team2Stats[0].Get(), battle->Team2Stats[1].Get()) << "the same type twice: two units";
    EXPECT_EQ(battle->Team2Stats[1]->GetEntity().LocalPosition(), glm::vec3(8, 0, -2));
    EXPECT_EQ(log.Count("skipped"), 2);
    EXPECT_EQ(log.Count("\"Ghost\""), 1);
}

TEST_F(EnemyWaves, AnEmptyLevelIsCompleteAtOnce) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyToSpawnTotal(), 0);
    EXPECT_TRUE(battle->isEnemySpawned());
    EXPECT_EQ(battle->currMoney, 90.0f);
    EXPECT_TRUE(battle->Team2Stats.empty());
}

TEST_F(EnemyWaves, AMissingLevelFileIsLoggedAndPlaysWithoutEnemies) {
    engine::LogCapture log;
    game::BattleSystem* battle = Open(7);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(log.Count("level008.json"), 1);
    EXPECT_TRUE(battle->isEnemySpawned());
    EXPECT_EQ(battle->currMoney, 0.0f);
}

}  // namespace
