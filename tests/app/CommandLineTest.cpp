#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::ParseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    const auto cl = ParseCommandLine(
        {"--headless", "--content", "/c",  "--data-dir",       "/d",         "--seed",    "42", "--scene",
         "arena3",     "--frames",  "120", "--screenshot-dir", "/shots",     "--quality", "2",  "--script",
         "/s.txt",     "--level",   "21",  "--sandbox",        "--pose-hash"},
        error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.contentDir, "/c");
    EXPECT_EQ(cl.dataDir, "/d");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.scene, "arena3");
    EXPECT_EQ(cl.maxFrames, 120);
    EXPECT_EQ(cl.screenshotDir, "/shots");
    EXPECT_EQ(cl.quality, 2);
    EXPECT_EQ(cl.script, "/s.txt");
    EXPECT_EQ(cl.level, 21);
    EXPECT_TRUE(cl.sandbox);
    EXPECT_TRUE(cl.poseHash);
    // The long line leaves --endless out, so its unset value must test false; a separate parse
    // then sets it.
    EXPECT_FALSE(cl.endless);
    EXPECT_EQ(ParseCommandLine({"--endless", "5"}, error).endless, 5);
}

TEST(CommandLine, BadInputNamesTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* mention;
    };
    const Case cases[] = {
        {{"--seed", "12abc"}, "--seed"},
        {{"--seed"}, "--seed needs a value"},
        {{"--frames", "-3"}, "--frames"},
        {{"--bogus"}, "--bogus"},
        {{"--quality", "3"}, "--quality takes 0, 1 or 2"},
        {{"--quality", "high"}, "--quality takes 0, 1 or 2"},
        {{"--level", "0"}, "--level takes a campaign level from 1 on"},
        {{"--level", "-4"}, "--level takes a campaign level from 1 on"},
        {{"--screenshot-dir"}, "--screenshot-dir needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--endless", "0"}, "--endless takes the round to start at"},
        {{"--endless", "x"}, "--endless takes the round to start at"},
        {{"--data-dir", ""}, "--data-dir takes a folder, not an empty name"},
        {{"--content", ""}, "--content takes a folder, not an empty name"},
        {{"--screenshot-dir", ""}, "--screenshot-dir takes a folder, not an empty name"},
        {{"--script", ""}, "--script takes an input script file, not an empty name"},
        {{"--script", std::filesystem::temp_directory_path().string()},
         "--script takes an input script file, not the folder"},
    };
    for (const Case& c : cases) {
        std::string error;
        ParseCommandLine(c.args, error);
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
    }
}
