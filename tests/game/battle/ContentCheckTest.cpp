// Every arena, unit and campaign level of the real content loads without an error, and every
// level names units the catalogue has.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/UiJoystick.h"
#include "game/battle/BattleButton.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/FreeCam.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/UnitBar.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace {

// Opens the real content folder in a headless world and checks that scenes, unit records and
// campaign levels fit together. The arena test loads the scenes one after another, runs two frames
// in each and then inspects the battle's references, camera and buttons. The unit and level tests
// take a template, build it into the world, examine the component it must carry and destroy it
// again. Both rely on the unit catalogue, which the fixture fetches once the world exists.
const std::filesystem::path CONTENT = RAGTAG_TEST_CONTENT_DIR;

// A new fixture is made for each test, so tests share no world, while the arenas, units or levels
// inside one test do.
class ContentCheck : public ::testing::Test {
protected:
    ContentCheck() {
        world = testing_support::HeadlessGame(CONTENT, data.Path());
        catalogue = game::UnitDataManager::Instance();
    }

    // Must stay above the world: members are destroyed in reverse order, so the folder is removed
    // only after the world is gone.
    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world;
    game::UnitDataManager* catalogue = nullptr;
};

TEST_F(ContentCheck, EveryArenaLoadsWithItsBattleController) {
    for (int i = 1; i <= 9; ++i) {
        const std::string arena = "arena" + std::to_string(i);
        SCOPED_TRACE(arena);
        // Created before the load, so messages from loading count too, and anew on each pass, so a
        // line is reported under the arena that caused it.
        engine::LogCapture log;
        ASSERT_TRUE(world->LoadScene(arena));
        world->RunFrame(0.02f);
        world->RunFrame(0.02f);
        // Arena 1's tutorial reports each hint step it shows; anything else is a problem.
        for (const std::string& line : log.Lines())
            if (!line.starts_with("tutorial: step ")) ADD_FAILURE() << line;
        game::BattleSystem* battle = game::BattleSystem::Instance();
        ASSERT_NE(battle, nullptr);
        // EXPECT rather than ASSERT lets the remaining references, and the rest of the arena, be
        // checked after one is found missing.
        for (engine::Entity* required :
             {battle->Placement().PlaceAreaBlue.Get(), battle->Placement().PlaceAreaRed.Get(),
              battle->Placement().currentPlaceableObject.Get(), battle->camStart.Get(), battle->startSpawn.Get(),
              battle->_team1Parent.Get(), battle->Screen().topParent.Get(), battle->Screen().botParent.Get()})
            EXPECT_NE(required, nullptr);
        EXPECT_NE(battle->cam.Get(), nullptr);
        // The free camera flies on a weightless body the bounds feel, with its three sticks.
        if (battle->cam) {
            const engine::Entity& camera = battle->cam->GetEntity();
            EXPECT_TRUE(camera.HasTag("MainCamera"));
            const auto* body = camera.GetComponent<engine::Body>();
            ASSERT_NE(body, nullptr);
            EXPECT_FALSE(body->affectedByGravity);
            const auto* collider = camera.GetComponent<engine::SphereCollider>();
            ASSERT_NE(collider, nullptr);
            EXPECT_EQ(collider->OwningBody(), body);
            const game::FreeCam* freeCam = battle->CameraScript();
            ASSERT_NE(freeCam, nullptr);
            EXPECT_EQ(freeCam->joystickMoveGame.Get(), battle->Screen().joystickMoveGame.Get());
            // The screen holds this stick as an entity and the camera holds the component on it,
            // so the entities are compared; the other two sticks are compared directly.
            EXPECT_EQ(&freeCam->joystickMovePlan->GetEntity(), battle->Screen().joystickMovePlan.Get());
            EXPECT_EQ(freeCam->joystickRotate.Get(), battle->Screen().joystickRotate.Get());
        }
        // A missing area has already been reported above; the guard only keeps the tag check from
        // dereferencing null.
        if (battle->Placement().PlaceAreaBlue) {
            EXPECT_EQ(battle->Placement().PlaceAreaBlue->Tag(), "Respawn");
        }
        if (battle->Placement().PlaceAreaRed) {
            EXPECT_EQ(battle->Placement().PlaceAreaRed->Tag(), "RedArea");
        }
        // Eight buttons set the upper limit that the unit test below puts on the size of a buyable
        // faction.
        EXPECT_EQ(battle->Bar().unitButtons.size(), 8u);
        EXPECT_EQ(battle->Bar().factionButtons.size(), 6u);
        EXPECT_NE(world->FindEntity("OutOfBounds"), nullptr);
        // Every button of the screen, shown or hidden, names an action the battle has.
        const engine::Entity* canvas = world->FindEntity("BattleScreen");
        ASSERT_NE(canvas, nullptr);
        const auto buttons = canvas->FindAllInChildren<game::BattleButton>(true);
        // Six tabs, eight unit buttons, delete and clear add up to 16; an arena may have more.
        EXPECT_GE(buttons.size(), 16u) << "faction tabs, unit buttons, delete and clear";
        for (const game::BattleButton* button : buttons) {
            // A click action, or a pair run while the button is held (zoom); every name set is known.
            EXPECT_TRUE(!button->action.empty() || !button->pressAction.empty()) << button->GetEntity().Path();
            // Unset names are skipped, since a click button has no press or release action. The
            // names are plain strings in the content, so a misspelt one shows up only through this
            // look-up.
            for (const std::string* name : {&button->action, &button->pressAction, &button->releaseAction})
                if (!name->empty()) {
                    EXPECT_TRUE(battle->Actions().Has(*name)) << button->GetEntity().Path() << ": \"" << *name << "\"";
                }
        }
    }
}

TEST_F(ContentCheck, EveryUnitRecordHasABodyAndPictures) {
    ASSERT_NE(catalogue, nullptr);
    // Lives outside the faction loop, so a record listed in two factions fails on its second
    // insert. Unique names matter because GetUnitFaction searches by name alone.
    std::set<std::string> names;
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction) {
        const auto& records = *catalogue->Faction(faction);
        if (faction < game::UnitDataManager::SECRET_FACTION) {
            EXPECT_GE(records.size(), 6u) << "faction " << faction;
            EXPECT_LE(records.size(), 8u) << "faction " << faction << " has more types than the bar has buttons";
        } else {
            EXPECT_EQ(records.size(), 5u);
        }
        for (const auto& record : records) {
            // Stops the test here, because the following lines dereference the record.
            ASSERT_NE(record.Get(), nullptr) << "faction " << faction;
            SCOPED_TRACE(record->Name());
            EXPECT_TRUE(names.insert(record->Name()).second) << "names are unique over the factions";
            EXPECT_GT(record->price, 0.0f);
            EXPECT_GT(record->health, 0);
            EXPECT_FALSE(record->weaponFamily.empty());
            // Picture paths are relative to the content folder. Only their presence on disk is
            // checked; the images are not decoded.
            EXPECT_TRUE(std::filesystem::exists(CONTENT / record->unitIcon)) << record->unitIcon;
            EXPECT_TRUE(std::filesystem::exists(CONTENT / record->unitImage)) << record->unitImage;
            // Two stages can fail separately, loading the template and building an entity from it,
            // and each supplies its own error text for the failure message.
            engine::TemplateLoad body = world->GetResources().TryLoad(record->unitPrefab.Path());
            ASSERT_NE(body.value, nullptr) << body.error;
            std::string error;
            engine::Entity* unit = engine::BuildTemplate(*world, *body.value, nullptr, error);
            ASSERT_NE(unit, nullptr) << error;
            const auto* movement = unit->GetComponent<game::Movement>();
            ASSERT_NE(movement, nullptr);
            // Compares addresses, not names: the body must resolve to the very record that points
            // to it. A template copied from another unit with its unitDataName left unchanged
            // would fail here.
            EXPECT_EQ(movement->currentUnitData, record.Get());
            EXPECT_TRUE(movement->isStandby);
            EXPECT_NE(movement->hip.Get(), nullptr);
            EXPECT_NE(movement->statusPos.Get(), nullptr);
            EXPECT_NE(movement->smr.Get(), nullptr);
            world->Destroy(unit);
        }
    }
    // Runs once all the bodies have been destroyed, so the world also has to get through a frame
    // after their removal.
    world->RunFrame(0.02f);
}

TEST_F(ContentCheck, EveryCampaignLevelLoadsAndNamesExistingUnits) {
    ASSERT_NE(catalogue, nullptr);
    game::CampaignLevels levels;
    for (int i = 0; i < levels.Count(); ++i) {
        SCOPED_TRACE(game::CampaignLevels::FileName(i));
        engine::TemplateLoad load = world->GetResources().LoadFile(CONTENT / game::CampaignLevels::FileName(i));
        ASSERT_NE(load.value, nullptr) << load.error;
        std::string error;
        engine::Entity* level = engine::BuildTemplate(*world, *load.value, nullptr, error);
        ASSERT_NE(level, nullptr) << error;
        const auto* data = level->GetComponent<game::LevelUnitAndPosData>();
        ASSERT_NE(data, nullptr);
        EXPECT_GT(data->LevelMoney(), 0.0f);
        EXPECT_FALSE(data->UnitAndPosArray().empty());
        for (const game::UnitAndPosition& entry : data->UnitAndPosArray()) {
            EXPECT_NE(catalogue->GetUnitData(entry.UnitFaction(), entry.UnitName()), nullptr)
                << "faction " << entry.UnitFaction() << " \"" << entry.UnitName() << "\"";
            EXPECT_GT(entry.UnitPos().x, 0.0f) << "enemies stand in the red half";
        }
        world->Destroy(level);
    }
    world->RunFrame(0.02f);
}

}  // namespace
