// The desktop launcher starts a real program with its arguments as they are, no shell between:
// an argument that reads like a shell command stays one argument. A program that is not there
// fails with one log line.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/platform/LinkOpener.h"
#include "engine/scene/Log.h"
#include "support/TempContent.h"

namespace {

bool AppearsWithin(const std::filesystem::path& file, std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::filesystem::exists(file);
}

TEST(LaunchProgram, PassesEachArgumentAsItIsWithoutAShell) {
    testing_support::TempFolder dir;
    const std::filesystem::path odd = dir.Path() / "a b; rm -rf c";
    ASSERT_TRUE(engine::platform::LaunchProgram({"touch", odd.string()}));
    ASSERT_TRUE(AppearsWithin(odd, std::chrono::seconds(10)));
    // A shell would have split it at the space and touched "a" beside it.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(LaunchProgram, AMissingProgramFailsWithOneLine) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::platform::LaunchProgram({"ragtag-no-such-program"}));
    EXPECT_EQ(log.Count("cannot start ragtag-no-such-program"), 1);
    EXPECT_FALSE(engine::platform::LaunchProgram({}));
    EXPECT_EQ(log.Count("no program to start"), 1);
}

}  // namespace
