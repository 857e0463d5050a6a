// The real main menu, headless: its opening (title, panels, once-per-run start-up, mode flags,
// high score, music), the panel changes at a time scale of 0, the campaign level grid (open and
// locked levels, the next level marked and scrolled into view, a tap through the pointer), the
// arena each level loads, endless, sandbox, the video link and quitting.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleSystem.h"
#include "game/core/Campaign.h"
#include "game/core/Database.h"
#include "game/menus/StartMenu.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace {

// Drives the real main menu frame by frame in a headless world and checks what it leaves in
// Database, in the scene and in the sound counts. A fixture test sets the Database fields it
// depends on before OpenMenu, then acts through the menu's methods, its named actions or the
// pointer, and lets animations finish before it measures. A scene change is either allowed to
// happen or caught by the probe, which reads the pending load and turns it back to the menu. The
// menu and probe pointers belong to the loaded scene, so they are fetched again after each load.
// The campaign's arena table is tested without a world.
constexpr float FRAME = 1.0f / 60.0f;

// Runs one action inside a frame, where a scene change waits for the frame's end.
class FrameProbe : public engine::Component {
public:
    RAGTAG_COMPONENT(FrameProbe)
    std::function<void()> action;
    void OnFrame() override {
        // The exchange empties the field before the call, so an action runs in one frame only and
        // the probe idles until it is given another.
        if (auto run = std::exchange(action, nullptr)) run();
    }
};

class StartMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own world and data folder, so unlocked levels, mode flags and sound
        // counts do not carry over from one test to the next.
        world = testing_support::HeadlessGame(RAGTAG_TEST_CONTENT_DIR, data.Path());
        db = game::Database::Instance();
        ASSERT_NE(db, nullptr);
    }

    // Loads the main menu and runs its first frame; the menu's state is what it was set to.
    void OpenMenu() {
        ASSERT_TRUE(world->LoadScene("mainmenu"));
        world->RunFrame(FRAME);
        // Looked up on each opening, because a second opening replaces the scene and with it the
        // menu found before.
        menu = world->FindActive<game::StartMenu>();
        ASSERT_NE(menu, nullptr);
        engine::World::ConstructionScope scope(*world);
        probe = world->CreateEntity("Probe")->AddComponent<FrameProbe>();
    }

    void Run(float seconds) {
        // The small slack absorbs rounding in the summed frame times: without it a run of 1 s
        // could take a 61st frame. A part of a frame counts as a whole one, so 0.05 s is three
        // frames and 0.04 s is three as well.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) world->RunFrame(FRAME);
    }

    // Runs `action` in the next frame and returns the build index it left pending, then goes
    // back to the main menu in that same frame instead (no arena is loaded).
    int PendingLoadOf(std::function<void()> action) {
        // Differs from the -1 that stands for no pending load, so a result of -2 shows that the
        // action never ran.
        int pending = -2;
        // Capturing locals by reference works because the RunFrame below runs the action before
        // this method returns.
        probe->action = [&] {
            action();
            pending = world->PendingSceneLoad();
            // Must come after the pending index is read, since this request takes the place of the
            // arena's.
            world->LoadScene("mainmenu");
        };
        world->RunFrame(FRAME);
        // The reload has replaced the old menu and the old probe, so both members are renewed
        // before the caller uses them again.
        menu = world->FindActive<game::StartMenu>();
        engine::World::ConstructionScope scope(*world);
        probe = world->CreateEntity("Probe")->AddComponent<FrameProbe>();
        return pending;
    }

    // Gives the scene's build index, the form PendingSceneLoad reports. Database's
    // currentSceneIndex holds the plain arena number instead, so the tests compare the two
    // separately.
    int Arena(int number) const { return world->Scenes().IndexOf("arena" + std::to_string(number)); }

    // Takes the level counted from 0, so index 4 is the button labelled 5. The result is null when
    // the grid is missing or has too few buttons.
    engine::Entity* LevelButton(int index) const {
        engine::Entity* content = menu->_spawnContentParent.Get();
        return content && index < static_cast<int>(content->Children().size()) ? content->Children()[index] : nullptr;
    }

    // Counts starts since the world was made, across menu openings, so most checks compare with a
    // number taken beforehand. A sound that has never started has no entry and counts as 0.
    int Played(const std::string& sound) const {
        const auto& counts = engine::AddAudioSystem(*world, true).StartCounts();
        auto it = counts.find("sounds/" + sound + ".wav");
        return it == counts.end() ? 0 : it->second;
    }

    // An empty reference gives -1, which equals neither the folded scale of 0 nor the open scale
    // of 1.
    static float Scale(const engine::Ref<engine::Entity>& e) { return e ? e->LocalScale().x : -1.0f; }
    static float LocalY(const engine::Ref<engine::Entity>& e) {
        return e ? e->GetComponent<engine::ui::UiRect>()->anchorOffset.y : 0.0f;
    }

    // Declared before the world, so it is destroyed after it and the folder outlasts the world
    // that was given its path.
    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world;
    game::Database* db = nullptr;
    game::StartMenu* menu = nullptr;
    FrameProbe* probe = nullptr;
};

TEST_F(StartMenuTest, OpeningSlidesTheTitleInAndThenPopsTheButtonPanel) {
    world->time.timeScale = 0.0f;  // the menu runs paused; its tweens go by real time
    OpenMenu();
    const float top = menu->originalTopParent, bottom = menu->originalBotParent;
    // The rest places were read before the halves were moved away.
    EXPECT_NE(top, bottom);
    // OpenMenu has already run a frame, so only more than half of the gap is asked for, which
    // leaves room for a first step of the slide.
    EXPECT_GT(LocalY(menu->titleTopParent), top + 0.5f * menu->gap);
    EXPECT_LT(LocalY(menu->titleBotParent), bottom - 0.5f * menu->gap);
    for (const auto* panel : {&menu->buttonParent, &menu->levelSelectionParent, &menu->sandboxParent})
        EXPECT_EQ(Scale(*panel), 0.0f) << (*panel)->Name();

    Run(menu->animationDuration);
    EXPECT_FLOAT_EQ(LocalY(menu->titleTopParent), top);
    EXPECT_FLOAT_EQ(LocalY(menu->titleBotParent), bottom);
    EXPECT_LT(Scale(menu->buttonParent), 0.5f);  // the panel follows the title
    // The three spare frames let the second animation finish even if it starts a little after the
    // first one ends.
    Run(menu->animationDuration + 0.05f);
    EXPECT_FLOAT_EQ(Scale(menu->buttonParent), 1.0f);
    EXPECT_EQ(Scale(menu->levelSelectionParent), 0.0f);
}

TEST_F(StartMenuTest, OpeningResetsTheModesAndShowsTheHighScore) {
    struct Case {
        int highScore;
        const char* label;
    };
    // The label shows the stored score plus one, so 0 reads as 1 and 7 as 8.
    for (const Case c : {Case{0, "记录 : 1"}, Case{7, "记录 : 8"}}) {
        // Leftovers of an earlier battle, set anew before each opening so that the values below
        // can only come from the menu's reset.
        db->IsSandbox = true;
        db->IsEndless = true;
        db->currentRound = 12;
        db->highScore = c.highScore;
        OpenMenu();
        EXPECT_FALSE(db->IsSandbox);
        EXPECT_FALSE(db->IsEndless);
        EXPECT_EQ(db->currentRound, 0);
        ASSERT_NE(menu->highscoreText.Get(), nullptr);
        EXPECT_EQ(menu->highscoreText->text, c.label);
    }
    // The music started with the first menu and went on through the second.
    EXPECT_EQ(Played("bgm"), 1);
}

TEST_F(StartMenuTest, TheStartUpOfTheRunHappensOnlyOnTheFirstMenu) {
    game::UnitDataManager* units = game::UnitDataManager::Instance();
    ASSERT_NE(units, nullptr);
    game::UnitData* bocil = units->Find("Bocil");
    ASSERT_NE(bocil, nullptr);
    // Set against the saved flag on purpose: the record can only end up unlocked if the opening
    // copies the flag into it.
    bocil->isUnlocked = false;
    db->HasBocil = true;  // saved as unlocked: the first menu refreshes the record
    ASSERT_FALSE(db->IsInitialize);
    OpenMenu();
    EXPECT_TRUE(db->IsInitialize);
    EXPECT_TRUE(bocil->isUnlocked);

    // HasBocil is still true, so a repeated start-up would unlock the record again and show up
    // here.
    bocil->isUnlocked = false;  // a second menu of the same run leaves the records alone
    OpenMenu();
    EXPECT_TRUE(db->IsInitialize);
    EXPECT_FALSE(bocil->isUnlocked);
}

TEST_F(StartMenuTest, PanelChangesRunAtATimeScaleOfZero) {
    world->time.timeScale = 0.0f;
    OpenMenu();
    // Lets the title and then the button panel finish, since the first case requires the button
    // panel at full scale.
    Run(1.0f);
    // Each change by the name its button runs.
    struct Case {
        const char* action;
        // Pointers to members let the table name the panels without holding references taken from
        // one particular menu.
        engine::Ref<engine::Entity> game::StartMenu::*from;
        engine::Ref<engine::Entity> game::StartMenu::*to;
    };
    using M = game::StartMenu;
    // The order matters: each case starts from the panel the previous one unfolded, and the last
    // leads back to the buttons.
    const Case cases[] = {
        {"GoToLevelSelection", &M::buttonParent, &M::levelSelectionParent},
        {"GoToButtons", &M::levelSelectionParent, &M::buttonParent},
        {"GoToSandbox", &M::buttonParent, &M::sandboxParent},
        {"GoToButtonsSandbox", &M::sandboxParent, &M::buttonParent},
    };
    int clicks = Played("click");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_EQ(Scale(menu->*c.from), 1.0f);
        ASSERT_TRUE(menu->Actions().Run(c.action, 0));
        EXPECT_EQ(Played("click"), ++clicks);
        // Just past the first half of the change: the old panel has to be fully folded while the
        // new one has barely begun.
        Run(menu->animationDuration + 0.02f);
        EXPECT_EQ(Scale(menu->*c.from), 0.0f);  // folded up first ...
        EXPECT_LT(Scale(menu->*c.to), 0.5f);
        Run(menu->animationDuration + 0.05f);
        EXPECT_FLOAT_EQ(Scale(menu->*c.to), 1.0f);  // ... then the other unfolds
    }
}

TEST_F(StartMenuTest, TheGridOpensLevelsUpToTheUnlockedOneAndMarksTheNext) {
    struct Case {
        int unlockedLevels;
        int continueLevel;
    };
    for (const Case c : {Case{0, 0}, Case{4, 3}}) {
        SCOPED_TRACE("unlockedLevels " + std::to_string(c.unlockedLevels));
        db->unlockedLevels = c.unlockedLevels;
        db->continueLevel = c.continueLevel;
        OpenMenu();
        ASSERT_EQ(menu->_spawnContentParent->Children().size(), game::Campaign::Current().LevelCount());
        const glm::vec4 open = LevelButton(0)->GetComponent<engine::ui::UiImage>()->color;
        for (int i = 0; i < game::Campaign::Current().LevelCount(); ++i) {
            engine::Entity* button = LevelButton(i);
            const auto* image = button->GetComponent<engine::ui::UiImage>();
            const auto* label = button->Children().front()->GetComponent<engine::ui::UiText>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text, std::to_string(i + 1));
            const bool locked = i > c.unlockedLevels;
            // A locked level takes the tap too, to say why it does not open, and wears a lock.
            EXPECT_TRUE(image->catchesPointer) << "level " << i + 1;
            ASSERT_GE(button->Children().size(), 2u);
            EXPECT_EQ(button->Children()[1]->Name(), "Lock");
            EXPECT_EQ(button->Children()[1]->IsActivated(), locked) << "level " << i + 1;
            const glm::vec4 expected = locked ? open * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : open;
            EXPECT_LT(glm::length(image->color - expected), 1e-4f) << "level " << i + 1;
            EXPECT_EQ(
                image->outlineColor == LevelButton(c.continueLevel)->GetComponent<engine::ui::UiImage>()->outlineColor,
                i == c.continueLevel)
                << "only the level played next wears its outline; level " << i + 1;
        }
    }
}

TEST_F(StartMenuTest, ATapThroughThePointerPlaysAnOpenLevelAndNotALockedOne) {
    db->unlockedLevels = 4;
    OpenMenu();
    Run(1.0f);
    menu->GoToLevelSelection();
    Run(1.0f);
    const auto tap = [&](int index) {
        const auto placement = engine::ui::PlacementOf(*LevelButton(index), world->input.screenSize);
        ASSERT_TRUE(placement.has_value());
        world->input.pointerPresent = true;
        world->input.pointer = placement->CenterOnScreen();
        world->input.primaryDown = world->input.primaryHeld = true;
        world->RunFrame(FRAME);
        world->input.primaryHeld = false;
        world->input.primaryUp = true;
        world->RunFrame(FRAME);
        world->RunFrame(FRAME);  // the click is handled in the frame after it
    };
    const int clicks = Played("click");
    const int ducks = Played("duck");
    ASSERT_NE(menu->levelNotice.Get(), nullptr);
    ASSERT_NE(menu->levelNoticeText.Get(), nullptr);
    EXPECT_FALSE(menu->levelNotice->IsActivated());
    tap(5);  // level 6 is locked: refused, and the notice says why
    EXPECT_EQ(world->LoadedScene().Name(), "mainmenu");
    EXPECT_EQ(db->continueLevel, 0);
    EXPECT_EQ(Played("click"), clicks);
    EXPECT_EQ(Played("duck"), ducks + 1);
    EXPECT_TRUE(menu->levelNotice->IsActiveInTree());
    EXPECT_EQ(menu->levelNoticeText->text, game::GameText(game::text::MENU_LEVEL_LOCKED));
    EXPECT_NE(menu->levelNoticeText->text, std::string(game::text::MENU_LEVEL_LOCKED)) << "the text, not its key";
    Run(menu->noticeSeconds + 0.1f);
    EXPECT_FALSE(menu->levelNotice->IsActivated()) << "the notice goes after a moment";

    // Nor does a click that comes some other way (a script's) start a locked level.
    LevelButton(5)->GetComponent<engine::ui::UiButton>()->Click();
    world->RunFrame(FRAME);
    EXPECT_EQ(world->LoadedScene().Name(), "mainmenu");
    EXPECT_EQ(db->continueLevel, 0);
    EXPECT_EQ(Played("click"), clicks);

    tap(4);  // level 5: the last of arena 1
    EXPECT_EQ(Played("click"), clicks + 1);
    EXPECT_EQ(db->continueLevel, 4);
    EXPECT_EQ(world->LoadedScene().Name(), "arena1");
    world->RunFrame(FRAME);
    game::BattleSystem* battle = game::BattleSystem::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->PlayedLevel(), 4);
    EXPECT_FALSE(battle->IsSandbox() || battle->IsEndless());
}

TEST_F(StartMenuTest, TheGridScrollsTheNextLevelIntoView) {
    // The first level, one in the middle and the last of the 200.
    for (const int next : {0, 104, 199}) {
        SCOPED_TRACE("level " + std::to_string(next + 1));
        // Unlocking exactly up to the next level keeps it open in each case.
        db->unlockedLevels = next;
        db->continueLevel = next;
        OpenMenu();
        Run(1.0f);
        menu->GoToLevelSelection();
        Run(1.0f);
        const glm::vec2 screen = world->input.screenSize;
        const auto view = engine::ui::PlacementOf(menu->_levelScroll->GetEntity(), screen);
        const auto cell = engine::ui::PlacementOf(*LevelButton(next), screen);
        ASSERT_TRUE(view && cell);
        // Only the vertical extent is compared, y being the lower bound and w the upper, with half
        // a unit of slack for rounding.
        const glm::vec4 v = view->ScreenBounds(), b = cell->ScreenBounds();
        EXPECT_GE(b.y, v.y - 0.5f);
        EXPECT_LE(b.w, v.w + 0.5f);
        // The first row is in view without scrolling, so the grid must stay at its start.
        if (next == 0) {
            EXPECT_EQ(menu->_levelScroll->Offset(), 0.0f);
        }
    }
}

TEST_F(StartMenuTest, LevelsLoadTheirArenas) {
    OpenMenu();
    struct Case {
        const char* what;
        std::function<void()> action;
        int arena;  // 0: nothing loads
    };
    // The lambdas reach menu through the fixture, so each uses the menu that is current when it
    // runs, although PendingLoadOf replaces it after every case.
    const Case cases[] = {
        {"level 35", [&] { menu->ChangeLevel(34); }, 3},
        {"level 42", [&] { menu->ChangeLevel(41); }, 1},
        {"level 200", [&] { menu->ChangeLevel(199); }, 8},
        {"past the last level", [&] { menu->ChangeLevel(200); }, 0},
        {"continue at level 1",
         [&] {
             db->continueLevel = 0;
             menu->ContinueLastLevel();
         },
         1},
        {"continue at level 21",
         [&] {
             db->continueLevel = 20;
             menu->ContinueLastLevel();
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset so that the case past the last level can show that the index was left untouched,
        // and so that no case passes on the value of the one before.
        db->currentSceneIndex = -1;
        EXPECT_EQ(PendingLoadOf(c.action), c.arena ? Arena(c.arena) : -1);
        EXPECT_EQ(db->currentSceneIndex, c.arena ? c.arena : -1);
    }
}

// The one arena table, read as the menu's level ranges and as the battle's arena changes.
TEST(CampaignArenas, RangesOfLevelsAndTheChangesBetweenThem) {
    // The table is the game's content: read as the running world reads it.
    testing_support::TempFolder data;
    const auto world = testing_support::HeadlessGame(RAGTAG_TEST_CONTENT_DIR, data.Path());
    ASSERT_TRUE(game::Campaign::LoadContent(RAGTAG_TEST_CONTENT_DIR, world->Scenes().Count() - 2).value);
    const game::Campaign& campaign = game::Campaign::Current();
    struct Range {
        int firstNumber, lastNumber, arena;  // level numbers, 1-based
    };
    const Range ranges[] = {{1, 5, 1},     {6, 12, 2},    {13, 20, 3},   {21, 25, 4},   {26, 34, 5},   {35, 41, 3},
                            {42, 50, 1},   {51, 70, 6},   {71, 90, 7},   {91, 110, 8},  {111, 150, 9}, {151, 160, 1},
                            {161, 170, 2}, {171, 180, 8}, {181, 190, 7}, {191, 195, 4}, {196, 200, 8}};
    int covered = 0;
    for (const Range& r : ranges)
        for (int n = r.firstNumber; n <= r.lastNumber; ++n, ++covered)
            EXPECT_EQ(campaign.ArenaFor(n - 1), r.arena) << "level " << n;
    EXPECT_EQ(covered, campaign.LevelCount());
    for (const int outside : {-1, 200, 1000}) EXPECT_EQ(campaign.ArenaFor(outside), 0) << outside;

    // A won level moves the campaign on exactly where a new range begins.
    const std::vector<std::pair<int, int>> changes{{5, 2},   {12, 3},  {20, 4},  {25, 5},  {34, 3},  {41, 1},
                                                   {50, 6},  {70, 7},  {90, 8},  {110, 9}, {150, 1}, {160, 2},
                                                   {170, 8}, {180, 7}, {190, 4}, {195, 8}};
    for (int level = 1; level <= campaign.LevelCount(); ++level) {
        int expected = 0;
        for (const auto& [at, arena] : changes)
            if (at == level) expected = arena;
        EXPECT_EQ(game::BattleSystem::ArenaChangeFor(level), expected) << "new level " << level;
    }
}

TEST_F(StartMenuTest, EndlessDrawsOneOfTheFirstThreeArenas) {
    OpenMenu();
    // Four places, so an arena's number can be its index; place 0 stays unused.
    std::vector<int> seen(4, 0);
    // An even draw gives each arena about 15 of the 45, so asking for more than 5 tolerates chance
    // but catches an arena that is rarely drawn.
    for (int i = 0; i < 45; ++i) {
        db->IsEndless = false;
        bool flagged = false;
        const int pending = PendingLoadOf([&] {
            menu->GoToEndless();
            // Read inside the action, because the menu that loads afterwards clears the mode
            // flags.
            flagged = db->IsEndless;
        });
        ASSERT_TRUE(flagged);
        const int arena = db->currentSceneIndex;
        ASSERT_GE(arena, 1);
        ASSERT_LE(arena, 3);
        EXPECT_EQ(pending, Arena(arena));
        ++seen[arena];
    }
    for (int arena = 1; arena <= 3; ++arena) EXPECT_GT(seen[arena], 5) << "arena " << arena << " is hardly drawn";
}

TEST_F(StartMenuTest, SandboxCardsStartTheirArena) {
    OpenMenu();
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE("arena " + std::to_string(n));
        // Searched for in each round, since PendingLoadOf puts a new menu with new cards in place
        // of the last.
        engine::Entity* card = menu->sandboxParent->Find("Arena" + std::to_string(n));
        ASSERT_NE(card, nullptr);
        bool flagged = false;
        const int pending = PendingLoadOf([&] {
            card->GetComponent<engine::ui::UiButton>()->Click();
            // Click has run the card's action by the time it returns, so the mode can be read
            // here, before the next menu resets it.
            flagged = db->IsSandbox && !db->IsEndless;
        });
        EXPECT_TRUE(flagged);
        EXPECT_EQ(pending, Arena(n));
        EXPECT_EQ(db->currentSceneIndex, n);
    }
}

TEST_F(StartMenuTest, TheVideoLinkOpensOnlyWebAddressesAsOneArgument) {
    OpenMenu();
    std::vector<std::vector<std::string>> launched;
    // Records the argument list in place of starting a program, and reports success to the menu.
    world->launchProgram = [&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    };
    struct Case {
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {menu->externalLink, true},  // the authored link
        {"http://ragtag.example/videos?list=1&t=2", true},
        {"https://x;rm", true},  // odd but harmless: it reaches the opener as one argument
        {"https://x; rm -rf ~", false},
        {"https://x\nrm", false},
        {"https://x\trm", false},
        {"https://", false},
        {"ftp://ragtag.example/videos", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-https://x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        launched.clear();
        menu->externalLink = c.address;
        // A new capture for each case, so the count of 1 belongs to this address alone.
        engine::LogCapture log;
        const int clicks = Played("click");
        menu->OpenTamsel();
        // The click is heard whether or not the address is accepted.
        EXPECT_EQ(Played("click"), clicks + 1);
        if (c.opens) {
            ASSERT_EQ(launched.size(), 1u);
            // The whole address is a single element of the list, with characters such as & and ;
            // left as they are.
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", c.address}));
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_EQ(log.Count("link not opened"), 1);
        }
    }

    // Without a desktop (headless) nothing is started and the address is logged.
    world->launchProgram = nullptr;
    menu->externalLink = "https://ragtag.example/videos";
    engine::LogCapture log;
    menu->OpenTamsel();
    EXPECT_EQ(log.Count("link not opened (no desktop): https://ragtag.example/videos"), 1);
}

TEST_F(StartMenuTest, ExitGameAsksTheApplicationToQuit) {
    OpenMenu();
    // Checked first, so the request seen after ExitGame is known to come from it.
    EXPECT_FALSE(world->QuitRequested());
    const int clicks = Played("click");
    menu->ExitGame();
    EXPECT_TRUE(world->QuitRequested());
    EXPECT_EQ(Played("click"), clicks);  // quitting makes no sound
}

}  // namespace
