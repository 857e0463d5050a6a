// Menu buttons run the menu's actions by name, and name the button in the log when the menu
// has no such action.

#include <gtest/gtest.h>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/menus/MenuButton.h"
#include "game/menus/StartMenu.h"

namespace {

// Presses buttons in a bare world without game content and judges each press by Invoke's return
// value, by the index the action received and by the log. A test's buttons and its menu share the
// one world, which is how a button comes to run an action of a menu it was never handed. The menu
// needs a frame before its own actions are registered.
class MenuButtonTest : public ::testing::Test {
protected:
    game::MenuButton* Button(const std::string& action, int index) {
        engine::World::ConstructionScope scope(world);
        auto* button = world.CreateEntity("Button " + action)->AddComponent<game::MenuButton>();
        button->action = action;
        button->index = index;
        return button;
    }

    engine::World world{engine::WorldConfig{}};
};

TEST_F(MenuButtonTest, RunsTheOpenMenusActionWithItsIndex) {
    game::StartMenu* menu = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        menu = world.CreateEntity("MainMenu")->AddComponent<game::StartMenu>();
    }
    world.RunFor(0.02f, 0.02f);  // the menu's start adds its actions
    int seen = -1;
    menu->Actions().Add("Probe", *menu, [&seen](int index) { seen = index; });
    EXPECT_TRUE(Button("Probe", 7)->Invoke());
    EXPECT_EQ(seen, 7);
    EXPECT_TRUE(menu->Actions().Has("GoToSettings"));
    EXPECT_TRUE(menu->Actions().Has("ChangeQuality"));

    // Opened after the successful press, so the count below covers the unknown action alone.
    engine::LogCapture log;
    EXPECT_FALSE(Button("Wave", 1)->Invoke());
    // "Button" appears twice because the helper names the entity "Button " plus the action.
    EXPECT_EQ(log.Count("button Button Wave: MenuButton.action \"Wave\" is no action of its screen"), 1);
}

TEST_F(MenuButtonTest, DoesNothingWithoutAMenu) {
    engine::LogCapture log;
    EXPECT_FALSE(Button("GoToSettings", 0)->Invoke());
    // Invoke returns false for an unknown action too; the silent log is what tells the two cases
    // apart.
    EXPECT_EQ(log.Count("no action"), 0);
}

}  // namespace
