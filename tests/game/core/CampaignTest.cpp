// The campaign table: a broken file is an error that names the file and the field, and the
// running world then plays a safe fallback; a good one gives the arena of every level and the
// endless arenas' order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/Campaign.h"
#include "support/TempContent.h"

namespace {

constexpr int ARENAS = 4;
constexpr const char* SCENES = R"({"scenes": ["startup", "mainmenu", "arena1", "arena2", "arena3", "arena4"]})";
constexpr const char* GOOD = R"({"levelCount": 3,
  "arenas": [{"firstLevel": 1, "arena": 2}, {"firstLevel": 3, "arena": 4}],
  "endlessArenas": [3, 1]})";

// A content folder with the scene list, `levelFiles` level files and `campaign` as the table
// (none: no table file).
void WriteContent(const testing_support::TempFolder& content, int levelFiles, const char* campaign) {
    content.Write("scenes/scenes.json", SCENES);
    for (int i = 0; i < levelFiles; ++i) content.Write(game::Campaign::LevelFileName(i), R"({"root": {}})");
    if (campaign) content.Write(std::string(game::Campaign::FILE), campaign);
}

TEST(Campaign, ABrokenTableIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        int levelFiles;
        const char* text;  // none: no file
        std::vector<std::string> message;
    };
    const std::vector<Case> cases = {
        {"no file", 3, nullptr, {"cannot be read"}},
        {"not JSON", 3, "{\"levelCount\": 3,", {"expected valid JSON"}},
        {"level count missing",
         3,
         R"({"arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": [1]})",
         {"$.levelCount", "missing"}},
        {"level count not a number",
         3,
         R"({"levelCount": "3", "arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": [1]})",
         {"$.levelCount", "whole number", "\"3\""}},
        {"level count below 0",
         0,
         R"({"levelCount": -1, "arenas": [], "endlessArenas": [1]})",
         {"$.levelCount", "0 or more", "got -1"}},
        {"arenas missing", 3, R"({"levelCount": 3, "endlessArenas": [1]})", {"$.arenas"}},
        {"no stretch for the levels", 3, R"({"levelCount": 3, "arenas": [], "endlessArenas": [1]})", {"$.arenas"}},
        {"arena out of range",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 1}, {"firstLevel": 2, "arena": 5}],
             "endlessArenas": [1]})",
         {"$.arenas[1].arena", "from 1 to 4", "got 5"}},
        {"arena missing",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1}], "endlessArenas": [1]})",
         {"$.arenas[0].arena", "missing"}},
        {"first stretch after level 1",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 2, "arena": 1}], "endlessArenas": [1]})",
         {"$.arenas[0].firstLevel", "level 1"}},
        {"stretches out of order",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 1}, {"firstLevel": 3, "arena": 2},
             {"firstLevel": 2, "arena": 3}], "endlessArenas": [1]})",
         {"$.arenas[2].firstLevel", "after 3", "got 2"}},
        {"stretch past the last level",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 1}, {"firstLevel": 4, "arena": 2}],
             "endlessArenas": [1]})",
         {"$.arenas[1].firstLevel", "up to 3", "got 4"}},
        {"endless arenas empty",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": []})",
         {"$.endlessArenas", "one or more"}},
        {"endless arena out of range",
         3,
         R"({"levelCount": 3, "arenas": [{"firstLevel": 1, "arena": 1}], "endlessArenas": [2, 0]})",
         {"$.endlessArenas[1]", "got 0"}},
        {"fewer level files than levels", 2, GOOD, {"$.levelCount", "3 levels", "level003.json is missing"}},
        {"more level files than levels", 5, GOOD, {"$.levelCount", "3 levels", "run on to levels/level005.json"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TempFolder content;
        WriteContent(content, c.levelFiles, c.text);
        const game::CampaignLoad load = game::Campaign::LoadContent(content.Path(), ARENAS);
        EXPECT_FALSE(load.value);
        const std::string file = (content.Path() / game::Campaign::FILE).string();
        EXPECT_EQ(load.error.rfind(file + ": ", 0), 0u) << load.error;
        for (const std::string& part : c.message) EXPECT_NE(load.error.find(part), std::string::npos) << load.error;
    }
}

TEST(Campaign, AGoodTableGivesEachLevelItsArenaAndTheEndlessOrder) {
    testing_support::TempFolder content;
    WriteContent(content, 3, GOOD);
    const game::CampaignLoad load = game::Campaign::LoadContent(content.Path(), ARENAS);
    ASSERT_TRUE(load.value) << load.error;
    const game::Campaign& campaign = *load.value;
    EXPECT_EQ(campaign.LevelCount(), 3);
    const int arenas[] = {0, 2, 2, 4, 0};  // zero-based levels -1 .. 3
    for (int index = -1; index <= 3; ++index) EXPECT_EQ(campaign.ArenaFor(index), arenas[index + 1]) << index;
    EXPECT_EQ(campaign.EndlessArenas(), (std::vector<int>{3, 1}));
    // After each endless arena the next, round again; from any other arena the first.
    const std::pair<int, int> next[] = {{3, 1}, {1, 3}, {2, 3}, {0, 3}, {9, 3}};
    for (const auto& [from, to] : next) EXPECT_EQ(campaign.NextEndlessArena(from), to) << from;
}

TEST(Campaign, TheRunningWorldLogsABrokenTableOnceAndPlaysTheFallback) {
    testing_support::TempFolder content;
    // Arena 5 is none of this scene list's four.
    WriteContent(content, 2, R"({"levelCount": 2, "arenas": [{"firstLevel": 1, "arena": 5}], "endlessArenas": [2]})");
    engine::LogCapture log;
    engine::WorldConfig config;
    config.contentDir = content.Path();
    auto world = std::make_unique<engine::World>(config);
    const game::Campaign& campaign = game::Campaign::Current();
    EXPECT_EQ(&game::Campaign::Current(), &campaign);
    ASSERT_EQ(log.Count("campaign.json: $.arenas[0].arena: expected an arena from 1 to 4, got 5"), 1)
        << (log.Lines().empty() ? "" : log.Lines()[0]);
    // The fallback: every level file found, all in arena 1, endless in arena 1 only.
    EXPECT_EQ(campaign.LevelCount(), 2);
    EXPECT_EQ(campaign.ArenaFor(0), 1);
    EXPECT_EQ(campaign.ArenaFor(1), 1);
    EXPECT_EQ(campaign.ArenaFor(2), 0);
    EXPECT_EQ(campaign.EndlessArenas(), std::vector<int>{1});
    EXPECT_EQ(campaign.NextEndlessArena(1), 1);

    // A new world reads its own content again.
    testing_support::TempFolder good;
    WriteContent(good, 3, GOOD);
    config.contentDir = good.Path();
    world.reset();
    world = std::make_unique<engine::World>(config);
    EXPECT_EQ(game::Campaign::Current().LevelCount(), 3);
    EXPECT_EQ(game::Campaign::Current().ArenaFor(2), 4);
    EXPECT_EQ(log.Lines().size(), 1u) << "a good table logs nothing";
}

}  // namespace
