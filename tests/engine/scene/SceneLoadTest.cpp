/*
 * Writes a small content folder with three scenes and loads them into a world by index or name. A
 * load called from the test takes effect at once, while one asked for inside a frame step waits
 * until that frame is over. The fixture registers the switcher component, which the first scene
 * file creates and which then asks for the second scene. The remaining tests check refused loads,
 * a scene with a faulty entry and a scene list of the wrong shape.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using engine::Component;
using engine::Entity;
using engine::Ref;
using engine::World;
using testing_support::TempFolder;

namespace {

// Loads another scene from its frame step, the way a menu button would.
class SceneSwitcher : public Component {
public:
    RAGTAG_COMPONENT(SceneSwitcher)
    int target = -1;
    static inline int framesSeen = 0;  // static: the test reads it after the switcher is gone
    void OnFrame() override {
        ++framesSeen;
        // A negative target means stay. The component goes on running after this call, so the
        // scene that owns it must not be freed before the frame is done.
        if (target >= 0) GetWorld().LoadScene(target);
    }
};

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The position in this list is the index LoadScene takes: 0 is first, 1 is second, 2 is
        // broken.
        content.Write("scenes/scenes.json", R"({"scenes": ["first", "second", "broken"]})");
        content.Write(
            "scenes/first.json",
            R"({"name": "first", "entities": [{"name": "Switch", "components": [{"type": "SceneSwitcher", "target": 1}]}]})");
        content.Write("scenes/second.json", R"({"name": "second", "entities": [{"name": "Ground"}, {"name": "Sky"}]})");
        // The second entity has a number for a name, so it fails to build after the first one has
        // succeeded.
        content.Write("scenes/broken.json", R"({"name": "broken", "entities": [{"name": "Ok"}, {"name": 5}]})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        world = std::make_unique<World>(config);
        // Scene files name components by type, so this has to happen before a scene with a
        // SceneSwitcher is loaded. The field name is the key that carries the target.
        world->Registry().Register<SceneSwitcher>().Field("target", &SceneSwitcher::target);
    }

    // Declared before the world, so the folder is removed after the world has been torn down.
    TempFolder content;
    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(SceneLoad, LoadReplacesTheSceneAndKeepsPersistentObjects) {
    Entity* keeper = world->CreateEntity("Keeper");
    world->MarkPersistent(*keeper);
    ASSERT_TRUE(world->LoadScene(0));
    EXPECT_EQ(world->LoadedScene().Name(), "first");
    auto* switcher = world->FindActive<SceneSwitcher>();
    ASSERT_NE(switcher, nullptr);
    Ref<Component> switcherRef = switcher;

    // The counter is shared by all switchers and outlives them, so it starts from zero here. A
    // count of 1 after the frame shows that the old scene's component ran in full once.
    SceneSwitcher::framesSeen = 0;
    world->RunFrame(1.0f / 60.0f);
    EXPECT_EQ(SceneSwitcher::framesSeen, 1) << "a load asked for in a frame waits for the frame's end";
    EXPECT_FALSE(switcherRef) << "the old scene is gone after that frame";
    EXPECT_EQ(world->LoadedScene().Name(), "second");
    EXPECT_EQ(world->LoadedScene().BuildIndex(), 1);
    EXPECT_NE(world->FindEntity("Ground"), nullptr);
    EXPECT_NE(world->FindEntity("Sky"), nullptr);
    EXPECT_EQ(world->FindEntity("Keeper"), keeper);
}

TEST_F(SceneLoad, UnknownIndexOrNameIsRefusedWithOneLine) {
    engine::LogCapture log;
    // Something must be loaded first, so that a refused load has a scene to leave in place.
    world->LoadScene(1);
    EXPECT_FALSE(world->LoadScene(7));
    EXPECT_FALSE(world->LoadScene(-1));
    EXPECT_FALSE(world->LoadScene("nowhere"));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(world->LoadedScene().Name(), "second") << "nothing was unloaded";
}

TEST_F(SceneLoad, BrokenSceneLogsTheFileAndKeepsWhatBuilt) {
    engine::LogCapture log;
    // True means the scene was loaded, not that it is complete. The log carries the failure,
    // naming the file and the entry's position.
    EXPECT_TRUE(world->LoadScene(2));
    EXPECT_EQ(world->LoadedScene().Name(), "broken");
    EXPECT_NE(world->FindEntity("Ok"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("broken.json"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("entities[1]"), std::string::npos) << log.Lines()[0];
    world->RunFrames(3);
}

TEST(SceneList, BrokenListIsReportedAndEmpty) {
    TempFolder content;
    // The value is a string where a list of names belongs. The list then counts as empty and keeps
    // the reason in Error.
    content.Write("scenes/scenes.json", R"({"scenes": "first"})");
    engine::SceneList list(content.Path());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(list.Error().find("scenes.json"), std::string::npos) << list.Error();
}
