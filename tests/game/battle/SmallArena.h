#pragma once

// A small fixture arena over a hand-written catalogue, run headless with the real battle
// controller: two campaign levels, a type whose template builds no unit, and a home camera
// whose mark hangs below a turned parent.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/RegisterRenderComponents.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/StartServices.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/core/Database.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/presentation/RegisterPresentationComponents.h"
#include "support/TempContent.h"

namespace battle_test {

class SmallArena : public ::testing::Test {
protected:
    SmallArena() {
        content.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        content.Write("scenes/arena.json", R"({"name": "arena", "entities": [
          {"name": "Team1Parent"}, {"name": "Marker"},
          {"name": "Camera", "position": [0, 5, -10], "components": [{"type": "Camera"}]},
          {"name": "Pivot", "position": [-20, 0, 0], "rotation": [0, 90, 0], "children": [
            {"name": "CamStart", "position": [0, 10, -4], "rotation": [30, 20, 0]}]},
          {"name": "BattleSystem", "components": [{"type": "BattleSystem", "_team1Parent": "Team1Parent",
            "cam": "Camera", "camStart": "Pivot/CamStart"}, {"type": "PlacementInput",
            "currentPlaceableObject": "Marker"}]}]})");
        content.Write("templates/UnitData/Grunt.json",
                      R"({"root": {"name": "Grunt", "components": [{"type": "UnitData", "price": 40, "health": 90,
                          "unitPrefab": "Units/Grunt"}]}})");
        content.Write("templates/Units/Grunt.json",
                      R"({"root": {"name": "Grunt", "components": [{"type": "Movement", "unitDataName": "Grunt"}]}})");
        // A record whose template is a plain object: buying it makes no unit.
        content.Write("templates/UnitData/Hollow.json",
                      R"({"root": {"name": "Hollow", "components": [{"type": "UnitData", "price": 30, "health": 50,
                          "unitPrefab": "Units/Hollow"}]}})");
        content.Write("templates/Units/Hollow.json", R"({"root": {"name": "Hollow"}})");
        content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
          "components": [{"type": "UnitDataManager", "classicUnit": ["Grunt", "Hollow"]}],
          "children": [{"template": "UnitData/Grunt"}, {"template": "UnitData/Hollow"}]}})");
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
        engine::render::RegisterRenderComponents(world->Registry());
        game::RegisterCoreComponents(world->Registry());
        game::RegisterPresentationComponents(world->Registry());
        game::RegisterBattleComponents(world->Registry());
        engine::Tweens(*world);
        game::StartServices();
    }

    // Opens the arena on campaign level `level` (zero-based) and runs its first frame.
    game::BattleSystem* Open(int level) {
        // Has to be set before the scene loads, since the level is chosen from it: 0 gives
        // level001 and 1 gives level002.
        game::Database::Instance()->continueLevel = level;
        world->LoadScene("arena");
        world->RunFrame(0.01f);
        return game::BattleSystem::Instance();
    }

    // Declared before the world, so it is destroyed after it and the folder outlives everything
    // that reads from it.
    testing_support::TempFolder content;
    std::unique_ptr<engine::World> world;
};

}  // namespace battle_test
