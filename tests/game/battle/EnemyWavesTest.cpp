// A campaign level's enemies over a small fixture arena and catalogue: the budget, the
// delayed creation, entries that name no unit, duplicates, an empty level.

#include <gtest/gtest.h>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/units/Movement.h"
#include "tests/game/battle/SmallArena.h"

namespace {

class EnemyWaves : public battle_test::SmallArena {};

TEST_F(EnemyWaves, EntriesNamingNoUnitAreSkippedAndTheArmyStillCompletes) {
    engine::LogCapture log;
    game::BattleSystem* battle = Open(0);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->currMoney(), 250.0f);
    EXPECT_EQ(battle->RoundMoney(), 250.0f);
    EXPECT_EQ(battle->EnemyToSpawnTotal(), 4);
    world->RunFor(0.5f, 0.01f);
    EXPECT_TRUE(battle->isEnemySpawned()) << "the start button must not wait for enemies that cannot come";
    ASSERT_EQ(battle->Team2Stats().size(), 2u) << "Ghost is no record; Grunt is no nature unit";
    EXPECT_NE(battle->Team2Stats()[0].Get(), battle->Team2Stats()[1].Get()) << "the same type twice: two units";
    EXPECT_EQ(battle->Team2Stats()[1]->GetEntity().LocalPosition(), glm::vec3(8, 0, -2));
    EXPECT_EQ(log.Count("skipped"), 2);
    EXPECT_EQ(log.Count("\"Ghost\""), 1);
}

TEST_F(EnemyWaves, ARestartJustBeforeAnEnemyIsDueLeavesTheOldLevelsRoutineNothingToAdd) {
    // The first enemy is due 0.05 s after the start. Restarting at every frame up to then
    // includes the frame just before it comes, where the old routine wakes while its level
    // object is destroyed but not yet freed (that happens at the frame's end).
    for (int frames = 1; frames <= 6; ++frames) {
        SCOPED_TRACE("restart after " + std::to_string(frames) + " frames of 10 ms");
        game::BattleSystem* battle = Open(0);
        ASSERT_NE(battle, nullptr);
        for (int f = 0; f < frames; ++f) world->RunFrame(0.01f);
        battle->Restart();
        world->RunFor(0.5f, 0.01f);
        for (const auto& enemy : battle->Team2Stats()) EXPECT_NE(enemy.Get(), nullptr) << "an enemy of the old level";
        EXPECT_EQ(battle->Team2Stats().size(), 2u) << "the new level's two units, nothing more";
        EXPECT_EQ(battle->EnemySpawnedIndex(), battle->EnemyToSpawnTotal());
        EXPECT_TRUE(battle->isEnemySpawned());
    }
}

TEST_F(EnemyWaves, AnEmptyLevelIsCompleteAtOnce) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->EnemyToSpawnTotal(), 0);
    EXPECT_TRUE(battle->isEnemySpawned());
    EXPECT_EQ(battle->currMoney(), 90.0f);
    EXPECT_TRUE(battle->Team2Stats().empty());
}

TEST_F(EnemyWaves, AMissingLevelFileIsLoggedAndPlaysWithoutEnemies) {
    engine::LogCapture log;
    game::BattleSystem* battle = Open(7);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(log.Count("level008.json"), 1);
    EXPECT_TRUE(battle->isEnemySpawned());
    EXPECT_EQ(battle->currMoney(), 0.0f);
}

}  // namespace
