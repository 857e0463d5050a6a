// Soak: one headless game world restarts a placed sandbox battle many times and changes
// scenes some hundreds of times, with its resident memory sampled from /proc/self/statm. Once
// warm, the memory must stay flat within a bound: what a restart or a scene change leaves
// behind adds up here long before a player would notice it.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

// Resident memory of this process in bytes.
long ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return -1;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? resident * ::sysconf(_SC_PAGESIZE) : -1;
}

// Prints the samples (KiB) and returns how far the last rose above the first, in MiB.
double GrowthMiB(const char* what, const std::vector<long>& samples, int steps) {
    std::string line = std::string(what) + ": resident KiB";
    for (long bytes : samples) line += " " + std::to_string(bytes / 1024);
    const double growth = static_cast<double>(samples.back() - samples.front());
    std::printf("%s; %.1f KiB more after each of %d\n", line.c_str(), growth / 1024.0 / steps, steps);
    return growth / (1024.0 * 1024.0);
}

class Soak : public BattleScenario {};

constexpr int RESTARTS = 1500;
constexpr int WARM_RESTARTS = 100;  // caches, pools and the allocator settle first
constexpr int SCENE_CHANGES = 300;
constexpr int WARM_SCENE_CHANGES = 30;
constexpr int FIGHT_EVERY = 5;  // every fifth round is started and fought for a while first
constexpr int FIGHT_FRAMES = 25;
constexpr int SAMPLES = 8;
// The most the warm world's memory may rise over all the restarts (about 1.5 KiB a restart),
// and over all the scene changes. Both measure flat today; the margin is the allocator's. A
// restart that kept one unit's objects (bodies, joints, visuals, weapons) would pass it within
// a hundred restarts; a scene change that kept an arena, within a few.
constexpr double RESTART_BOUND_MIB = 2.0;
constexpr double SCENE_BOUND_MIB = 4.0;

TEST_F(Soak, RestartsAndSceneChangesKeepTheMemoryFlat) {
    ASSERT_GT(ResidentBytes(), 0);
    Open("arena3", Mode::Sandbox);
    SelectAffordable(0);
    for (const glm::vec3& p : {BLUE_A, BLUE_B, BLUE_C}) Tap(p);
    SelectAffordable(2);
    for (const glm::vec3& p : {RED_A, RED_B}) Tap(p);
    ASSERT_EQ(battle->Team1Stats().size(), 3u);
    ASSERT_EQ(battle->Team2Stats().size(), 2u);

    std::vector<long> samples;
    for (int i = 0; i < RESTARTS; ++i) {
        if (i >= WARM_RESTARTS && (i - WARM_RESTARTS) % ((RESTARTS - WARM_RESTARTS) / (SAMPLES - 1)) == 0)
            samples.push_back(ResidentBytes());
        if (i % FIGHT_EVERY == 0) {
            battle->StartGame();
            ASSERT_FALSE(battle->isPlacing) << "restart " << i;
            for (int frame = 0; frame < FIGHT_FRAMES; ++frame) world->RunFrame(FRAME);
        }
        battle->Restart();  // a sandbox restart destroys both armies and puts them back
        for (int frame = 0; frame < 3; ++frame) world->RunFrame(FRAME);
        ASSERT_EQ(battle->Team1Stats().size(), 3u) << "restart " << i;
        ASSERT_EQ(battle->Team2Stats().size(), 2u) << "restart " << i;
    }
    samples.push_back(ResidentBytes());
    const double restartGrowth = GrowthMiB("restarts", samples, RESTARTS - WARM_RESTARTS);

    const char* scenes[] = {"arena1", "mainmenu", "arena2", "arena3", "arena6"};
    samples.clear();
    for (int i = 0; i < SCENE_CHANGES; ++i) {
        if (i >= WARM_SCENE_CHANGES &&
            (i - WARM_SCENE_CHANGES) % ((SCENE_CHANGES - WARM_SCENE_CHANGES) / (SAMPLES - 1)) == 0)
            samples.push_back(ResidentBytes());
        const char* scene = scenes[i % std::size(scenes)];
        ASSERT_TRUE(world->LoadScene(scene));
        for (int frame = 0; frame < 3; ++frame) world->RunFrame(FRAME);
        ASSERT_EQ(world->LoadedScene().Name(), scene);
    }
    samples.push_back(ResidentBytes());
    const double sceneGrowth = GrowthMiB("scene changes", samples, SCENE_CHANGES - WARM_SCENE_CHANGES);

    EXPECT_LE(restartGrowth, RESTART_BOUND_MIB) << "over " << RESTARTS - WARM_RESTARTS << " restarts";
    EXPECT_LE(sceneGrowth, SCENE_BOUND_MIB) << "over " << SCENE_CHANGES - WARM_SCENE_CHANGES << " scene changes";
}

}  // namespace
}  // namespace battle_test
