// The unit catalogue loads each record on its own: a record that is broken or holds a value
// outside its bounds is logged by file and field and left out, and every other record stays.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/TempContent.h"

namespace {

using game::UnitData;
using game::UnitDataManager;

std::string Record(const std::string& name, const std::string& fields) {
    return R"({"root": {"name": ")" + name + R"(", "components": [{"type": "UnitData", )" + fields + "}]}}";
}

// Names of the records of a faction, in order ("-" for an empty place).
std::vector<std::string> Names(const UnitDataManager& catalogue, int faction) {
    std::vector<std::string> names;
    for (const engine::Ref<UnitData>& record : *catalogue.Faction(faction))
        names.push_back(record ? record->Name() : "-");
    return names;
}

bool AnyLine(const engine::LogCapture& log, const std::vector<std::string>& parts) {
    for (const std::string& line : log.Lines()) {
        bool all = true;
        for (const std::string& part : parts) all = all && line.find(part) != std::string::npos;
        if (all) return true;
    }
    return false;
}

std::unique_ptr<engine::World> CatalogueWorld(const std::filesystem::path& content) {
    engine::WorldConfig config;
    config.contentDir = content;
    config.prefsFile = content / "prefs.json";
    auto world = std::make_unique<engine::World>(config);
    game::RegisterCoreComponents(world->Registry());
    game::RegisterUnitComponents(world->Registry());
    return world;
}

}  // namespace

TEST(CatalogueRecords, ABadRecordIsLeftOutAndTheOthersStay) {
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": []})");
    content.Write("templates/Units/Peasant.json", R"({"root": {"name": "Peasant"}})");
    const std::string prefab = R"("unitPrefab": "Units/Peasant")";
    content.Write("templates/UnitData/Peasant.json", Record("Peasant", R"("price": 100, "health": 80, )" + prefab));
    content.Write("templates/UnitData/Broken.json", Record("Broken", R"("price": 100, )").substr(0, 40));
    content.Write("templates/UnitData/Miser.json", Record("Miser", R"("price": -5, "health": 80, )" + prefab));
    content.Write("templates/UnitData/Ghoul.json", Record("Ghoul", R"("price": 50, "health": -3, )" + prefab));
    content.Write("templates/UnitData/Sloth.json", Record("Sloth", R"("price": 50, "atkCooldown": 1e30, )" + prefab));
    content.Write("templates/UnitData/Shade.json", Record("Shade", R"("price": 50, "health": 10)"));
    content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
      "components": [{"type": "UnitDataManager", "classicUnit": ["Peasant", "Broken", "Miser", "Nobody", ""],
                      "natureUnit": ["Ghoul", "Sloth", "Peasant", "Shade"]}]}})");
    const std::string records = (content.Path() / "templates/UnitData").string();
    const std::string catalogueFile = (content.Path() / "templates/Managers/UnitDataManager.json").string();

    engine::LogCapture log;
    auto world = CatalogueWorld(content.Path());
    UnitDataManager* catalogue = UnitDataManager::Ensure();
    ASSERT_NE(catalogue, nullptr);
    world->RunFrame(0.02f);

    // The good records stay, in their order; an empty place stays empty, as authored.
    EXPECT_EQ(Names(*catalogue, 0), (std::vector<std::string>{"Peasant", "-"}));
    EXPECT_EQ(Names(*catalogue, 1), (std::vector<std::string>{"Peasant", "Shade"}));
    ASSERT_NE(catalogue->Find("Peasant"), nullptr);
    EXPECT_EQ(catalogue->Find("Peasant")->price, 100.0f);
    EXPECT_EQ(catalogue->Find("Miser"), nullptr);
    EXPECT_EQ(catalogue->Find("Peasant")->UnitIndex(), 0);

    // Every one left out is named with its file and what is wrong with it.
    EXPECT_TRUE(AnyLine(log, {records + "/Broken.json", "expected valid JSON"}))
        << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(AnyLine(log, {catalogueFile, "classicUnit[2].price: expected 0 or more, up to 1e+06, got -5",
                              records + "/Miser.json"}));
    EXPECT_TRUE(AnyLine(log, {"natureUnit[0].health: expected 0 or more", "got -3", "Ghoul.json"}));
    EXPECT_TRUE(AnyLine(log, {"natureUnit[1].atkCooldown: expected 0 or more, up to 3600, got 1e+30"}));
    EXPECT_TRUE(AnyLine(log, {catalogueFile, "$.root.components[0].classicUnit[3]", "\"Nobody\""}));
    // A record without its unit's template stays (its numbers serve the panels), with a warning.
    EXPECT_TRUE(AnyLine(log, {records + "/Shade.json", "unitPrefab: expected the template of the unit \"Shade\""}));
}

// One record broken among the game's own: the rest of the catalogue is there.
TEST(CatalogueRecords, OneBrokenRecordOfTheGameLeavesTheOtherRecords) {
    const std::filesystem::path shipped = RAGTAG_TEST_CONTENT_DIR;
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": []})");
    std::filesystem::copy(shipped / "templates", content.Path() / "templates",
                          std::filesystem::copy_options::recursive);
    int shippedRecords = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(shipped / "templates/UnitData"))
        ++shippedRecords;
    content.Write("templates/UnitData/Swordsman.json", R"({"root": {"name": "Swordsman", "components": [)");

    engine::LogCapture log;
    auto world = CatalogueWorld(content.Path());
    UnitDataManager* catalogue = UnitDataManager::Ensure();
    ASSERT_NE(catalogue, nullptr);
    int records = 0;
    for (int faction = 0; faction < UnitDataManager::FACTION_COUNT; ++faction)
        for (const engine::Ref<UnitData>& record : *catalogue->Faction(faction)) records += record ? 1 : 0;
    EXPECT_EQ(records, shippedRecords - 1);
    EXPECT_EQ(catalogue->Find("Swordsman"), nullptr);
    EXPECT_NE(catalogue->Find("Peasant"), nullptr);
    EXPECT_TRUE(AnyLine(log, {"Swordsman.json", "expected valid JSON"}));
}
