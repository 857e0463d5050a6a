// The unit catalogue over a small fixture: look-ups, numbering, secret-unit refresh.

#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/core/Database.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/TempContent.h"

namespace {

using game::UnitData;
using game::UnitDataManager;

// Boots a world on a small hand-written unit catalogue and checks how records are found, numbered
// and unlocked. Record builds the JSON of one unit; extra fields are spliced in right after the
// price, so they must begin with a comma. The fixture writes six such records and a manager
// template that lists them by faction and holds them as children, then registers the components
// and runs one frame. Tests therefore start from a catalogue that is already numbered.
std::string Record(const std::string& name, const std::string& fields = "") {
    return R"({"root": {"name": ")" + name + R"(", "components": [{"type": "UnitData", "price": 100)" + fields + "}]}}";
}

class Catalogue : public ::testing::Test {
protected:
    Catalogue() {
        content.Write("scenes/scenes.json", R"({"scenes": []})");
        content.Write("templates/UnitData/Peasant.json", Record("Peasant", R"(, "_unitIndex": 5)"));
        content.Write("templates/UnitData/Knight.json", Record("Knight"));
        content.Write("templates/UnitData/Treant.json", Record("Treant"));
        content.Write("templates/UnitData/Cowboy.json",
                      Record("Cowboy", R"(, "isSecret": 2, "isUnlocked": false, "_unitIndex": 3)"));
        content.Write("templates/UnitData/Ghost.json", Record("Ghost", R"(, "isSecret": 0, "isUnlocked": false)"));
        content.Write("templates/UnitData/Odd.json", Record("Odd", R"(, "isSecret": 6, "isUnlocked": false)"));
        content.Write("templates/Managers/UnitDataManager.json", R"({"root": {"name": "UnitDataManager",
          "components": [{"type": "UnitDataManager", "classicUnit": ["Peasant", "Knight"], "natureUnit": ["Treant"],
                          "mythicalUnit": ["Knight"], "secretUnits": ["Cowboy", "Ghost", "Odd"]}],
          "children": [{"template": "UnitData/Peasant"}, {"template": "UnitData/Knight"},
                       {"template": "UnitData/Treant"}, {"template": "UnitData/Cowboy"},
                       {"template": "UnitData/Ghost"}, {"template": "UnitData/Odd"}]}})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        config.prefsFile = content.Path() / "prefs.json";
        world = std::make_unique<engine::World>(config);
        game::RegisterCoreComponents(world->Registry());
        game::RegisterBattleComponents(world->Registry());
        game::Database::Ensure();
        catalogue = UnitDataManager::Ensure();
        world->RunFrame(0.02f);  // start-up numbering
    }

    // Declared before the world, so it is destroyed after it and the folder outlives everything
    // that reads from it.
    testing_support::TempFolder content;
    std::unique_ptr<engine::World> world;
    UnitDataManager* catalogue = nullptr;
};

TEST_F(Catalogue, LooksUpByFactionAndExactName) {
    ASSERT_NE(catalogue, nullptr);
    ASSERT_NE(catalogue->GetUnitData(0, "Knight"), nullptr);
    EXPECT_EQ(catalogue->GetUnitData(0, "Knight")->Name(), "Knight");
    EXPECT_EQ(catalogue->GetUnitData(0, "knight"), nullptr) << "names match exactly";
    // 7 is one past the secret faction and -1 lies below the first; both must give null instead of
    // indexing outside the arrays.
    EXPECT_EQ(catalogue->GetUnitData(7, "Knight"), nullptr);
    EXPECT_EQ(catalogue->GetUnitData(-1, "Knight"), nullptr);
    // Faction 1 exists but does not list Knight, so the look-up must not fall back to another
    // faction's array.
    EXPECT_EQ(catalogue->GetUnitData(1, "Knight"), nullptr);
    EXPECT_EQ(catalogue->GetUnitFaction("Cowboy"), 6);
    EXPECT_NE(catalogue->GetUnitData(6, "Cowboy"), nullptr);
    EXPECT_EQ(catalogue->GetUnitData(0, "Cowboy"), nullptr);
    EXPECT_EQ(catalogue->GetUnitFaction("Treant"), 1);
    EXPECT_EQ(catalogue->GetUnitFaction("Nobody"), -1);
}

TEST_F(Catalogue, NumbersBuyableFactionsAndLeavesSecretIndices) {
    EXPECT_EQ(catalogue->GetUnitData(0, "Peasant")->UnitIndex(), 0) << "authored 5, numbered at start-up";
    EXPECT_EQ(catalogue->GetUnitData(1, "Treant")->UnitIndex(), 0);
    EXPECT_EQ(catalogue->GetUnitData(0, "Knight")->UnitIndex(), 0)
        << "a record in two arrays keeps the index of the later faction (mythical, position 0)";
    EXPECT_EQ(catalogue->GetUnitData(6, "Cowboy")->UnitIndex(), 3) << "secret records keep their authored index";
}

TEST_F(Catalogue, SecretUnitsFollowTheirSavedFlagOnly) {
    game::Database* db = game::Database::Instance();
    ASSERT_NE(db, nullptr);
    db->HasCowboy = true;
    // Stays true to the end of the test, so the final lock shows that Cowboy follows HasCowboy and
    // no other flag.
    db->HasBocil = true;
    catalogue->UpdateStatus();
    EXPECT_TRUE(catalogue->GetUnitData(6, "Cowboy")->isUnlocked);
    EXPECT_FALSE(catalogue->GetUnitData(6, "Ghost")->isUnlocked) << "isSecret 0 is never changed";
    EXPECT_FALSE(catalogue->GetUnitData(6, "Odd")->isUnlocked) << "isSecret 6 is never changed";
    db->HasCowboy = false;
    catalogue->UpdateStatus();
    EXPECT_FALSE(catalogue->GetUnitData(6, "Cowboy")->isUnlocked);
}

TEST(CatalogueLabels, SecondLanguageLabelsByEnumValue) {
    using M = UnitDataManager;
    // The enum value is the array index, so reordering either the enum or its labels alone would
    // pair them wrongly.
    EXPECT_EQ(M::targetIndonesia[static_cast<int>(M::TargetType::Closest_Friend)], "Teman Terdekat");
    EXPECT_EQ(M::speedIndonesia[static_cast<int>(M::SpeedType::Fast)], "Cepat");
    EXPECT_EQ(M::rangeIndonesia[static_cast<int>(M::RangeType::Medium)], "Jarak Sedang");
}

}  // namespace
