#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/PrefStore.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/Campaign.h"
#include "game/core/Database.h"
#include "game/core/RegisterCoreComponents.h"
#include "support/TempContent.h"

using engine::PrefStore;
using engine::World;
using game::Database;
using game::Language;
using testing_support::TempFolder;

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    // The content's campaign: the level keys are read against its level count.
    static constexpr int LEVELS = 20;

    DatabaseTest() {
        folder.Write("content/scenes/scenes.json", R"({"scenes": ["startup", "menu", "arena1"]})");
        folder.Write("content/" + std::string(game::Campaign::FILE),
                     R"({"levelCount": 20, "arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": [1]})");
        for (int i = 0; i < LEVELS; ++i) folder.Write("content/" + game::Campaign::LevelFileName(i), R"({"root": {}})");
    }

    // The fixture does not create the data folder, so a first run begins with neither folder nor
    // file.
    std::filesystem::path PrefsFile() const { return folder.Path() / "data" / "prefs.json"; }

    // Starts a run of the game on whatever the preference file holds now.
    Database& Start() {
        engine::WorldConfig config;
        config.contentDir = folder.Path() / "content";
        config.prefsFile = PrefsFile();
        world = std::make_unique<World>(config);
        game::RegisterCoreComponents(world->Registry());
        Database* database = Database::Ensure();
        EXPECT_NE(database, nullptr);
        return *database;
    }

    std::string FileText() const {
        // Binary mode keeps the bytes unchanged for exact comparison. A missing file gives an
        // empty string rather than an error.
        std::ifstream in(PrefsFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::unique_ptr<World> world;
};

// What the settings panel changes, as Database holds it.
struct Settings {
    int quality;
    int bgmMuted;
    int sfxMuted;
    float sensitivity;
    Language language;
    bool operator==(const Settings&) const = default;
};

Settings SettingsOf(const Database& db) {
    return {db.GraphicsQuality, db.IsBGMMuted, db.IsSFXMuted, db.sensitivity, db.currentLanguage};
}

std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "quality " << s.quality << ", music muted " << s.bgmMuted << ", effects muted " << s.sfxMuted
               << ", sensitivity " << s.sensitivity << ", language " << static_cast<int>(s.language);
}

}  // namespace

TEST_F(DatabaseTest, FirstRunStartsFromDefaultsAndWritesTheSecretUnitKeys) {
    Database& db = Start();
    EXPECT_EQ(db.continueLevel, 0);
    EXPECT_EQ(db.unlockedLevels, 0);
    EXPECT_EQ(db.highScore, 0);
    EXPECT_EQ(db.cheatCounter, 0);
    EXPECT_EQ(db.IsBGMMuted, 0);
    EXPECT_EQ(db.IsSFXMuted, 0);
    EXPECT_EQ(db.GraphicsQuality, 0);
    EXPECT_EQ(db.currentLanguage, Language::Chinese);
    EXPECT_FLOAT_EQ(db.sensitivity, 0.5f);
    EXPECT_FALSE(db.IsSandbox || db.IsEndless || db.IsInitialize);
    EXPECT_FALSE(db.HasBocil || db.HasCowboy || db.HasLouver || db.HasBomby || db.HasTukangBakso);

    PrefStore onDisk(PrefsFile());
    for (const char* key : {"Bocil", "Cowboy", "Louver", "Bomby", "Bakso"}) {
        EXPECT_TRUE(onDisk.Contains(key)) << key;
        EXPECT_EQ(onDisk.GetInt(key, -1), 0) << key;
    }
    EXPECT_FALSE(onDisk.Contains("CURRENTLEVEL")) << "only the secret-unit defaults are written";
}

TEST_F(DatabaseTest, StoredValuesAreLoaded) {
    {
        // The block ends this store before Start opens the same file, so the game reads finished
        // data.
        PrefStore prefs(PrefsFile());
        prefs.SetInt("CURRENTLEVEL", 12);
        prefs.SetInt("LASTLEVEL", 15);
        prefs.SetInt("CHEAT", 4);
        prefs.SetInt("HIGHSCORE", 9);
        prefs.SetInt("IsBGMMuted", 1);
        prefs.SetInt("IsSFXMuted", 1);
        prefs.SetInt("GraphicsQuality", 2);
        prefs.SetFloat("Sensitivity", 0.8f);
        prefs.SetInt("ChangeLanguage", 7);
        prefs.SetInt("Bocil", 1);
        prefs.SetInt("Cowboy", 2);
        prefs.SetInt("Bakso", 1);
    }
    Database& db = Start();
    EXPECT_EQ(db.continueLevel, 12);
    EXPECT_EQ(db.unlockedLevels, 15);
    EXPECT_EQ(db.cheatCounter, 4);
    EXPECT_EQ(db.highScore, 9);
    EXPECT_EQ(db.IsBGMMuted, 1);
    EXPECT_EQ(db.IsSFXMuted, 1);
    EXPECT_EQ(db.GraphicsQuality, 2);
    EXPECT_FLOAT_EQ(db.sensitivity, 0.8f);
    EXPECT_EQ(static_cast<int>(db.currentLanguage), 7) << "the stored language is taken unchecked";
    EXPECT_TRUE(db.HasBocil);
    EXPECT_FALSE(db.HasCowboy) << "a stored 2 reads as locked";
    EXPECT_FALSE(db.HasLouver);
    EXPECT_TRUE(db.HasTukangBakso);
    EXPECT_EQ(PrefStore(PrefsFile()).GetInt("Cowboy"), 2) << "a present key is not rewritten";
}

TEST_F(DatabaseTest, CheatCounterGrowsInMemoryOnly) {
    PrefStore(PrefsFile()).SetInt("CHEAT", 5);
    Database& db = Start();
    db.cheatCounter += 2;
    EXPECT_EQ(world->Prefs().GetInt("CHEAT"), 5);
    // This Start destroys the world that holds db, and with it the 7 in memory; db must not be
    // used afterwards.
    EXPECT_EQ(Start().cheatCounter, 5) << "a new run reads the old value";
}

TEST_F(DatabaseTest, ChangeLanguageStoresAndRaisesOncePerSubscription) {
    Database& db = Start();
    int calls = 0;
    auto counter = [&] { ++calls; };
    engine::Subscription removed = db.changeLanguage.Subscribe(counter);
    removed.Reset();
    db.ChangeLanguage(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(db.currentLanguage, Language::Indonesia);
    EXPECT_EQ(PrefStore(PrefsFile()).GetInt("ChangeLanguage"), 1);

    const engine::Subscription once = db.changeLanguage.Subscribe(counter);
    const engine::Subscription twice = db.changeLanguage.Subscribe(counter);
    db.ChangeLanguage(0);
    EXPECT_EQ(calls, 2) << "the same handler added twice runs twice";
    EXPECT_EQ(Start().currentLanguage, Language::Chinese);
}

// Indexes are one-based, from 1 to 5. The member pointer in each case lets the same table check
// the flags of the running database and of the one after the restart.
TEST_F(DatabaseTest, UnlockUnitSetsAndStoresOnlyValidIndexes) {
    struct Case {
        int idx;
        const char* key;
        bool Database::*flag;
    };
    const Case cases[] = {
        {1, "Bocil", &Database::HasBocil}, {2, "Cowboy", &Database::HasCowboy},     {3, "Louver", &Database::HasLouver},
        {4, "Bomby", &Database::HasBomby}, {5, "Bakso", &Database::HasTukangBakso},
    };
    Database& db = Start();
    // Takes the neighbours just outside both ends of the range, and a negative. Comparing the
    // whole file also catches a write under an unexpected key.
    for (int invalid : {0, 6, -1}) {
        const std::string before = FileText();
        db.UnlockUnit(invalid);
        EXPECT_EQ(FileText(), before) << "UnlockUnit(" << invalid << ") wrote something";
    }
    for (const Case& c : cases) {
        db.UnlockUnit(c.idx);
        EXPECT_TRUE(db.*c.flag) << c.key;
        // A fresh store on each pass shows that an unlock is saved at once, without waiting for
        // the game to close.
        EXPECT_EQ(PrefStore(PrefsFile()).GetInt(c.key), 1) << c.key;
    }
    Database& next = Start();
    for (const Case& c : cases) EXPECT_TRUE(next.*c.flag) << c.key << " after a restart";
}

TEST_F(DatabaseTest, ShouldShowAdAllowsFourAdsPerRun) {
    Database& db = Start();
    const bool expected[] = {true, true, true, true, false, false};
    for (int count = 0; count < 6; ++count) {
        // The counter is set by hand on each pass, so the answer is tested against its value
        // alone: 0 to 3 allow an ad, 4 and 5 do not.
        db.counterAds = count;
        EXPECT_EQ(db.ShouldShowAd(), expected[count]) << "counterAds " << count;
    }
}

// ChangeScene adds one to its argument to get the build index: 2 loads index 3, arena2, and 0
// loads index 1, menu. currentSceneIndex keeps the argument, not the build index, so the two
// numbers must not be mixed.
TEST_F(DatabaseTest, ChangeSceneLoadsTheNextBuildIndexAndTheDatabaseSurvives) {
    folder.Write("content/scenes/scenes.json", R"({"scenes": ["startup", "menu", "arena1", "arena2"]})");
    for (const char* name : {"startup", "menu", "arena1", "arena2"})
        folder.Write(std::string("content/scenes/") + name + ".json", R"({"entities": [{"name": "Marker"}]})");
    Database& db = Start();
    db.IsSandbox = true;
    db.ChangeScene(2);
    EXPECT_EQ(db.currentSceneIndex, 2);
    EXPECT_EQ(world->LoadedScene().Name(), "arena2");
    EXPECT_EQ(world->LoadedScene().BuildIndex(), 3);
    db.ChangeScene(0);
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(world->LoadedScene().Name(), "menu");
    // An ASSERT, so that db is not read further if the scene changes have replaced the database.
    ASSERT_EQ(Database::Instance(), &db);
    EXPECT_TRUE(db.IsSandbox) << "the mode flags outlive the scene";
    EXPECT_EQ(&db.GetEntity().GetScene(), &world->PersistentScene());
}

// A preference file as earlier builds of the game wrote it, key strings and all: the keys
// Database declares must keep reading it, and name exactly what it holds.
TEST_F(DatabaseTest, AStoredFileFromBeforeReadsTheSameValues) {
    folder.Write("data/prefs.json", R"({"version": 1, "values": {
        "CURRENTLEVEL": {"int": 12}, "LASTLEVEL": {"int": 15}, "CHEAT": {"int": 4}, "HIGHSCORE": {"int": 9},
        "IsBGMMuted": {"int": 1}, "IsSFXMuted": {"int": 0}, "GraphicsQuality": {"int": 2},
        "ChangeLanguage": {"int": 1}, "Sensitivity": {"float": 0.25},
        "Bocil": {"int": 0}, "Cowboy": {"int": 1}, "Louver": {"int": 0}, "Bomby": {"int": 1}, "Bakso": {"int": 0}}})");
    Database& db = Start();
    ASSERT_EQ(world->Prefs().LoadStatus(), "loaded");
    EXPECT_EQ(db.continueLevel, 12);
    EXPECT_EQ(db.unlockedLevels, 15);
    EXPECT_EQ(db.cheatCounter, 4);
    EXPECT_EQ(db.highScore, 9);
    EXPECT_EQ(SettingsOf(db), (Settings{2, 1, 0, 0.25f, Language::Indonesia}));
    const bool unlocked[] = {false, true, false, true, false};
    for (int idx = 1; idx <= 5; ++idx) EXPECT_EQ(db.HasSecretUnit(idx), unlocked[idx - 1]) << "secret unit " << idx;

    struct Case {
        game::PrefKey<int> key;
        const char* stored;
        int value;
    };
    const Case ints[] = {
        {Database::CURRENT_LEVEL, "CURRENTLEVEL", 12},
        {Database::LAST_LEVEL, "LASTLEVEL", 15},
        {Database::CHEAT, "CHEAT", 4},
        {Database::HIGH_SCORE, "HIGHSCORE", 9},
        {Database::BGM_MUTED, "IsBGMMuted", 1},
        {Database::SFX_MUTED, "IsSFXMuted", 0},
        {Database::GRAPHICS_QUALITY, "GraphicsQuality", 2},
        {Database::LANGUAGE, "ChangeLanguage", 1},
        {Database::SECRET_UNIT_KEYS[0], "Bocil", 0},
        {Database::SECRET_UNIT_KEYS[1], "Cowboy", 1},
        {Database::SECRET_UNIT_KEYS[2], "Louver", 0},
        {Database::SECRET_UNIT_KEYS[3], "Bomby", 1},
        {Database::SECRET_UNIT_KEYS[4], "Bakso", 0},
    };
    for (const Case& c : ints) {
        EXPECT_EQ(c.key.name, c.stored);
        EXPECT_EQ(Database::ReadStored(world->Prefs(), c.key), c.value) << c.stored;
    }
    EXPECT_EQ(Database::SENSITIVITY.name, "Sensitivity");
    EXPECT_EQ(Database::ReadStored(world->Prefs(), Database::SENSITIVITY), 0.25f);
}

TEST_F(DatabaseTest, ReadStoredTellsAMissingKeyFromAnotherKind) {
    folder.Write("data/prefs.json",
                 R"({"version": 1, "values": {"HIGHSCORE": {"float": 3.5}, "Sensitivity": {"int": 1}}})");
    Database& db = Start();
    EXPECT_EQ(Database::ReadStored(world->Prefs(), Database::CURRENT_LEVEL), std::nullopt);
    EXPECT_EQ(Database::ReadStored(world->Prefs(), Database::HIGH_SCORE, -1), -1);
    EXPECT_EQ(db.highScore, 0) << "a float where an int belongs reads as 0";
    EXPECT_FLOAT_EQ(db.sensitivity, 0.5f) << "an int where the sensitivity belongs reads as the default";
}

// What the settings panel changes lives in Database's fields until the player leaves the panel;
// then StoreSettings writes every one of them (the language is written at once).
TEST_F(DatabaseTest, StoreSettingsWritesEverySettingThePanelChanges) {
    Database& db = Start();
    db.GraphicsQuality = 1;
    db.IsBGMMuted = 1;
    db.IsSFXMuted = 1;
    db.sensitivity = 0.9f;
    {
        const PrefStore onDisk(PrefsFile());
        for (const char* key : {"GraphicsQuality", "IsBGMMuted", "IsSFXMuted", "Sensitivity", "ChangeLanguage"})
            EXPECT_FALSE(onDisk.Contains(key)) << key << " is written before the panel is left";
    }
    db.ChangeLanguage(1);
    db.StoreSettings();

    const PrefStore onDisk(PrefsFile());
    EXPECT_EQ(onDisk.GetInt("GraphicsQuality", -1), 1);
    EXPECT_EQ(onDisk.GetInt("IsBGMMuted", -1), 1);
    EXPECT_EQ(onDisk.GetInt("IsSFXMuted", -1), 1);
    EXPECT_FLOAT_EQ(onDisk.GetFloat("Sensitivity", -1.0f), 0.9f);
    EXPECT_EQ(onDisk.GetInt("ChangeLanguage", -1), 1);

    EXPECT_EQ(SettingsOf(Start()), (Settings{1, 1, 1, 0.9f, Language::Indonesia})) << "after a restart";
}

// A stored number outside what the game ever writes (a hand-edited or damaged file, or the
// progress of a longer campaign) is read as the first run's value, with one log line naming
// the key, the value and its range; one inside is taken as it is. The level keys follow the
// content's campaign.
TEST_F(DatabaseTest, StoredNumbersOutsideTheirRangeReadAsTheFirstRunsValue) {
    constexpr int HIGHEST_INT = std::numeric_limits<int>::max();
    constexpr int LOWEST_INT = std::numeric_limits<int>::min();
    struct Case {
        const char* key;
        int stored;
        int read;  // what Database holds
        int Database::*field;
    };
    const Case ints[] = {
        {"CURRENTLEVEL", 19, 19, &Database::continueLevel},
        {"CURRENTLEVEL", LEVELS, 0, &Database::continueLevel},  // left on the final screen
        {"CURRENTLEVEL", -5, 0, &Database::continueLevel},
        {"CURRENTLEVEL", 100000, 0, &Database::continueLevel},
        {"CURRENTLEVEL", HIGHEST_INT, 0, &Database::continueLevel},
        {"LASTLEVEL", LEVELS, LEVELS, &Database::unlockedLevels},  // the whole campaign won
        {"LASTLEVEL", LEVELS + 1, 0, &Database::unlockedLevels},
        {"LASTLEVEL", -5, 0, &Database::unlockedLevels},
        {"LASTLEVEL", HIGHEST_INT, 0, &Database::unlockedLevels},
        {"HIGHSCORE", Database::MAX_STORED_COUNT, Database::MAX_STORED_COUNT, &Database::highScore},
        {"HIGHSCORE", HIGHEST_INT, 0, &Database::highScore},
        {"HIGHSCORE", -1, 0, &Database::highScore},
        {"CHEAT", HIGHEST_INT, 0, &Database::cheatCounter},
        {"CHEAT", LOWEST_INT, 0, &Database::cheatCounter},
        {"GraphicsQuality", 2, 2, &Database::GraphicsQuality},
        {"GraphicsQuality", 99, 0, &Database::GraphicsQuality},
        {"GraphicsQuality", -1, 0, &Database::GraphicsQuality},
        {"IsBGMMuted", 1, 1, &Database::IsBGMMuted},
        {"IsBGMMuted", 2, 0, &Database::IsBGMMuted},
        {"IsSFXMuted", -7, 0, &Database::IsSFXMuted},
    };
    for (const Case& c : ints) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        world.reset();
        std::filesystem::remove(PrefsFile());
        PrefStore(PrefsFile()).SetInt(c.key, c.stored);
        engine::LogCapture log;
        Database& db = Start();
        EXPECT_EQ(db.*(c.field), c.read);
        const bool outside = c.read != c.stored;
        EXPECT_EQ(log.Count("\"" + std::string(c.key) + "\" " + std::to_string(c.stored) + " is outside"),
                  outside ? 1 : 0);
        EXPECT_EQ(log.Lines().size(), outside ? 1u : 0u) << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_EQ(world->Prefs().GetInt(c.key), c.stored) << "reading never rewrites the file";
    }

    const struct {
        float stored, read;
    } sensitivities[] = {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.3f, 0.3f}, {3e38f, 0.5f}, {-0.1f, 0.5f}, {1.7f, 0.5f}};
    for (const auto& c : sensitivities) {
        SCOPED_TRACE("Sensitivity " + std::to_string(c.stored));
        world.reset();
        std::filesystem::remove(PrefsFile());
        PrefStore(PrefsFile()).SetFloat("Sensitivity", c.stored);
        engine::LogCapture log;
        EXPECT_FLOAT_EQ(Start().sensitivity, c.read);
        EXPECT_EQ(log.Count("\"Sensitivity\""), c.read != c.stored ? 1 : 0);
    }
}

// The ranges, as the game's other parts know them: the level keys by the campaign of the
// running world, the quality by the renderer's, the language and the secret-unit flags whole.
TEST_F(DatabaseTest, TheRangesFollowTheCampaignAndTheRenderer) {
    Start();
    ASSERT_EQ(game::Campaign::Current().LevelCount(), LEVELS);
    const struct {
        game::PrefKey<int> key;
        int lowest, highest, fallback;
    } cases[] = {
        {Database::CURRENT_LEVEL, 0, LEVELS - 1, 0},
        {Database::LAST_LEVEL, 0, LEVELS, 0},
        {Database::GRAPHICS_QUALITY, 0, engine::render::RenderSettings::MAX_QUALITY, 0},
        {Database::LANGUAGE, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
         static_cast<int>(Language::Chinese)},
        {Database::SECRET_UNIT_KEYS[0], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
    };
    for (const auto& c : cases) {
        const game::StoredRange<int> range = Database::RangeOf(c.key);
        EXPECT_EQ(range.lowest, c.lowest) << c.key.name;
        EXPECT_EQ(range.highest, c.highest) << c.key.name;
        EXPECT_EQ(range.fallback, c.fallback) << c.key.name;
    }
    // A menu adds one to the high score, a won endless round one to the round count.
    EXPECT_LT(Database::RangeOf(Database::HIGH_SCORE).highest, std::numeric_limits<int>::max() - 1);

    // Another world whose content has no campaign: the level keys hold level 0 only.
    world.reset();
    engine::WorldConfig config;
    config.prefsFile = PrefsFile();
    world = std::make_unique<World>(config);
    EXPECT_EQ(Database::RangeOf(Database::CURRENT_LEVEL).highest, 0);
    EXPECT_EQ(Database::RangeOf(Database::LAST_LEVEL).highest, 0);
}
