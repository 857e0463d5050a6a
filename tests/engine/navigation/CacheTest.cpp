/*
 * Checks when a navigation mesh is built and when it is read back from its cache file, also after
 * the scene changes or the file is damaged. Each call to Run makes a new world over the same two
 * folders, so one run affects the next only through files on disk. Source tells where a world's
 * mesh came from, and a path planned across the floor shows that the mesh works. The last test
 * covers how the default cache folder follows the environment.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/navigation/RegisterNavigationComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using Source = engine::NavigationWorld::MeshSource;
namespace fs = std::filesystem;

namespace {

// A 20 x 20 m floor, and optionally a wall across it from z = -10 to z = 6.
std::string SmallScene(bool wall) {
    // A box one metre high centred at y = -0.5 puts the walking surface at y = 0.
    std::string entities =
        R"({"name": "Ground", "position": [0, -0.5, 0], "scale": [20, 1, 20],
            "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]})";
    // The wall blocks the straight line along z = 0 but leaves the floor from z = 6 to z = 10
    // open, so a path must bend round its end and gains corners.
    if (wall)
        entities += R"(, {"name": "Wall", "position": [0, 1.5, -2],
            "components": [{"type": "BoxCollider", "size": [1, 3, 16]}]})";
    return R"({"name": "small", "entities": [)" + entities + "]}";
}

// GoogleTest makes a new fixture for each test, so each one starts with an empty cache and the
// scene without a wall.
class NavCache : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("scenes/scenes.json", R"({"scenes": ["small"]})");
        content.Write("scenes/small.json", SmallScene(false));
    }

    // A new world (a new run of the game) that loads the small scene.
    std::unique_ptr<engine::World> Run() {
        engine::WorldConfig config;
        config.contentDir = content.Path();
        config.cacheDir = cache.Path();
        auto world = std::make_unique<engine::World>(config);
        // The component types and navigation must be in place before LoadScene: the scene file
        // names BoxCollider by string, and the tests ask for the mesh source right after loading.
        engine::RegisterPhysicsComponents(world->Registry());
        engine::RegisterNavigationComponents(world->Registry());
        engine::AddNavigation(*world);
        EXPECT_TRUE(world->LoadScene("small"));
        return world;
    }
    // The path an agent at x = -5 plans to x = 5.
    static std::vector<glm::vec3> Path(engine::World& world) {
        engine::Entity* e = world.CreateEntity("Agent");
        e->SetWorldPosition({-5.0f, 0.0f, 0.0f});
        auto* agent = e->AddComponent<engine::NavAgent>();
        EXPECT_TRUE(agent->PlanPath({5.0f, 0.0f, 0.0f}));
        return agent->PathCorners();
    }
    fs::path CacheFile() const { return cache.Path() / "navmesh" / "small.navmesh"; }
    std::vector<std::string> CacheFolderFiles() const {
        std::vector<std::string> names;
        // Throws if the folder does not exist, which fails the test.
        for (const auto& entry : fs::directory_iterator(cache.Path() / "navmesh"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testing_support::TempFolder content;
    testing_support::TempFolder cache;
};

}  // namespace

TEST_F(NavCache, SecondLoadReadsTheCacheAndAChangedFileIsBuiltAgain) {
    // Kept outside the blocks to compare with the cached run. Each block destroys its world at the
    // end, so the next one can only get the mesh from disk.
    std::vector<glm::vec3> built;
    {
        auto world = Run();
        EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Built);
        built = Path(*world);
    }
    // Written through a temporary that is gone afterwards.
    EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>{"small.navmesh"});
    {
        auto world = Run();
        EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Cache);
        const std::vector<glm::vec3> cached = Path(*world);
        ASSERT_EQ(cached.size(), built.size());
        // Compared exactly: the cached mesh must give the same corners as the built one, not
        // merely close ones.
        for (size_t i = 0; i < built.size(); ++i) EXPECT_EQ(cached[i], built[i]);
        EXPECT_EQ(built.size(), 2u) << "open floor: a straight path";
    }
    // The scene keeps its name and so its cache file; only the content differs, and that alone
    // must make the cache stale.
    content.Write("scenes/small.json", SmallScene(true));
    {
        auto world = Run();
        EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Built);
        EXPECT_GT(Path(*world).size(), 2u) << "the rebuilt mesh has the new wall";
    }
    {
        auto world = Run();
        EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Cache);
        EXPECT_GT(Path(*world).size(), 2u);
    }
    EXPECT_EQ(CacheFolderFiles(), std::vector<std::string>{"small.navmesh"});
}

TEST_F(NavCache, DamagedCacheFileIsRebuiltWithOneLogLine) {
    // The returned world is dropped at once; the run is only needed for the cache file it leaves.
    Run();
    std::string good;
    {
        std::ifstream in(CacheFile(), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Makes sure there is a real file to damage, so that halving it or changing its middle byte
    // means something.
    ASSERT_GT(good.size(), 1000u);
    const struct {
        const char* name;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"one byte changed",
         [&] {
             std::string b = good;
             // XOR with a nonzero value changes the byte whatever it was. The length stays the
             // same, so a size check alone would not notice.
             b[b.size() / 2] ^= 0x5a;
             return b;
         }()},
        {"not ours", std::string(good.size(), 'x')},
        {"a byte too many", good + "!"},
    };
    // Each round overwrites the whole file, so the damages do not build on one another.
    for (const auto& damage : damages) {
        {
            // The block closes the stream, so the bytes are on disk before the next run reads
            // them.
            std::ofstream out(CacheFile(), std::ios::binary | std::ios::trunc);
            out << damage.bytes;
        }
        engine::LogCapture log;
        auto world = Run();
        EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Built) << damage.name;
        // Checked before the second run below, so the count covers the rebuilding run and the one
        // line it may log.
        ASSERT_EQ(log.Lines().size(), 1u) << damage.name;
        EXPECT_EQ(log.Count("small.navmesh"), 1) << damage.name;
        EXPECT_EQ(Path(*world).size(), 2u) << damage.name;
        // The rebuilt mesh went back to the cache.
        auto again = Run();
        EXPECT_EQ(engine::Navigation(*again)->Source(), Source::Cache) << damage.name;
    }
}

TEST_F(NavCache, UnreadableCacheFileIsRebuiltWithOneLogLine) {
    // A folder where the file should be: it can be neither read nor replaced.
    fs::create_directories(CacheFile());
    engine::LogCapture log;
    auto world = Run();
    EXPECT_EQ(engine::Navigation(*world)->Source(), Source::Built);
    // Failing to store the mesh must not cost the world its mesh: planning still works.
    EXPECT_EQ(Path(*world).size(), 2u);
    EXPECT_GE(log.Count("small.navmesh"), 1);
    EXPECT_LE(log.Lines().size(), 2u) << "one line for the unreadable file, one for not caching";
}

TEST(NavCacheFolder, FollowsTheUserCacheFolder) {
    const char* savedXdg = std::getenv("XDG_CACHE_HOME");
    // Copied because the setenv calls below may invalidate the pointer that getenv returned.
    const std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(engine::nav::DefaultCacheFolder(), fs::path("/tmp/xdg-cache/ragtag/navmesh"));
    // A relative path is ignored, and the folder falls back to .cache under HOME. Without HOME
    // there is nothing to compare, so that check is skipped.
    setenv("XDG_CACHE_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(engine::nav::DefaultCacheFolder(), fs::path(home) / ".cache/ragtag/navmesh");
    }
    // The environment is shared by the whole process, so it is put back for later tests; a
    // variable that was unset is unset again, not left empty.
    if (savedXdg)
        setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
}
