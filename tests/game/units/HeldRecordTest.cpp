// Catalogue records held across frames (a unit's record, a row of unit buttons) over a small
// catalogue of our own: they read as none once the catalogue that held them is gone, never as
// a freed record, and a catalogue built again is found afresh by name.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/units/Movement.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/UnitButtonRow.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/TempContent.h"

namespace {

using game::Movement;
using game::UnitData;
using game::UnitDataManager;

constexpr float FRAME = 0.02f;

class HeldRecords : public ::testing::Test {
protected:
    HeldRecords() {
        content.Write("scenes/scenes.json", R"({"scenes": []})");
        content.Write("templates/UnitData/Peasant.json", Record("Peasant", 100, 30.0f));
        content.Write("templates/UnitData/Knight.json", Record("Knight", 250, 24.0f));
        content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
          "components": [{"type": "UnitDataManager", "classicUnit": ["Peasant", "Knight"]}],
          "children": [{"template": "UnitData/Peasant"}, {"template": "UnitData/Knight"}]}})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        config.prefsFile = content.Path() / "prefs.json";
        world = std::make_unique<engine::World>(config);
        game::RegisterCoreComponents(world->Registry());
        game::RegisterUnitComponents(world->Registry());
        world->RunFrame(FRAME);
    }

    static std::string Record(const std::string& name, int price, float speed) {
        return R"({"root": {"name": ")" + name + R"(", "components": [{"type": "UnitData", "price": )" +
               std::to_string(price) + R"(, "health": 80, "movementSpeed": )" + std::to_string(speed) + "}]}}";
    }

    // A bare unit of the type named `record` (its controller alone), made from a template so
    // that it resolves its record at creation, and started.
    Movement* UnitOf(const std::string& record) {
        content.Write("templates/Units/" + record + ".json",
                      R"({"root": {"name": ")" + record +
                          R"(", "components": [{"type": "Movement", "unitDataName": ")" + record + R"("}]}})");
        std::shared_ptr<const engine::Template> source = world->GetResources().Load("Units/" + record);
        engine::Entity* root = source ? world->Instantiate(*source) : nullptr;
        world->RunFrame(FRAME);
        return root ? root->GetComponent<Movement>() : nullptr;
    }

    // Destroys the catalogue's object and lets the frame end free it and its records.
    void DropCatalogue(UnitDataManager& catalogue) {
        world->Destroy(&catalogue.GetEntity());
        world->RunFrame(FRAME);
    }

    testing_support::TempFolder content;
    std::unique_ptr<engine::World> world;
};

TEST_F(HeldRecords, AUnitsRecordAndAButtonRowReadAsNoneOnceTheCatalogueIsGone) {
    UnitDataManager* catalogue = UnitDataManager::Ensure();
    ASSERT_NE(catalogue, nullptr);
    Movement* knight = UnitOf("Knight");
    ASSERT_NE(knight, nullptr);
    ASSERT_EQ(knight->currentUnitData, catalogue->Find("Knight"));
    EXPECT_FLOAT_EQ(knight->price, 250.0f);
    const std::optional<game::UnitButtonRow::Types> row = game::UnitButtonRow::FactionTypes(0);
    ASSERT_TRUE(row.has_value());
    ASSERT_EQ(row->size(), 2u);
    EXPECT_EQ((*row)[0], catalogue->Find("Peasant"));
    EXPECT_EQ((*row)[1], catalogue->Find("Knight"));

    DropCatalogue(*catalogue);

    EXPECT_EQ(knight->currentUnitData.Get(), nullptr) << "the record went with its catalogue";
    for (const auto& type : *row) EXPECT_EQ(type.Get(), nullptr);
    // Reading through the stale record is safe: the speed stays what it was.
    knight->SetMoveSpeed(40.0f);
    knight->ResetSpeed();
    EXPECT_FLOAT_EQ(knight->MoveSpeed(), 40.0f);
}

TEST_F(HeldRecords, ACatalogueBuiltAgainIsFoundAfreshWhileOldHoldersStayNone) {
    UnitDataManager* first = UnitDataManager::Ensure();
    ASSERT_NE(first, nullptr);
    Movement* before = UnitOf("Peasant");
    ASSERT_NE(before, nullptr);
    ASSERT_NE(before->currentUnitData.Get(), nullptr);
    DropCatalogue(*first);

    std::shared_ptr<const engine::Template> source = world->GetResources().Load("Managers/UnitDataManager");
    ASSERT_NE(source, nullptr);
    ASSERT_NE(world->Instantiate(*source), nullptr);
    world->RunFrame(FRAME);
    UnitDataManager* second = UnitDataManager::Instance();
    ASSERT_NE(second, nullptr);
    const UnitData* fresh = second->Find("Peasant");
    ASSERT_NE(fresh, nullptr);

    EXPECT_EQ(before->currentUnitData.Get(), nullptr) << "an old holder never reads the new catalogue's record";
    Movement* after = UnitOf("Peasant");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->currentUnitData, fresh);
    EXPECT_FLOAT_EQ(after->MoveSpeed(), 30.0f);
}

}  // namespace
