// The tutorial's steps and groups on small groups made in code (the completion delay in real
// time, the end of a group, out-of-range starts, button, placement and round-end steps), and
// the tutorial of the first campaign level on the real arena 1: when it opens, and a run that
// follows its hints through placement, the start, a given-up round and its closing message.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/SubTutorial3.h"
#include "game/tutorial/SubTutorial5.h"
#include "game/tutorial/SubTutorialButtonSubscribe.h"
#include "game/tutorial/SubTutorialCompleteButton.h"
#include "game/tutorial/SubTutorialGroup.h"
#include "game/tutorial/TutorialSceneInstance.h"
#include "game/units/Movement.h"
#include "tests/game/battle/BattleScenario.h"

namespace {

constexpr float FRAME = 0.02f;

// A group of steps made in code. Each step switches on a hint entity of its own when shown
// and off at once when completed, and counts its three events.
class SmallTutorial : public ::testing::Test {
protected:
    struct Counts {
        int shown = 0, completed = 0, delayed = 0;
        std::vector<engine::Subscription> held;
    };

    template <class Step = game::SubTutorial>
    Step* AddStep(const std::string& name, float delay = 0.5f) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* entity = world.CreateEntity(name, groupEntity);
        auto* step = entity->AddComponent<Step>();
        step->_subTutorialCompletedDelay = delay;
        engine::Entity* hint = world.CreateEntity(name + " hint", entity);
        hint->SetActivated(false);
        hints.push_back(hint);
        step->onShowSubTutorial.activate.push_back(hint);
        step->onSubTutorialCompleted.deactivate.push_back(hint);
        counts.push_back(std::make_unique<Counts>());
        Counts* c = counts.back().get();
        c->held.push_back(step->onShowSubTutorial.listeners.Subscribe([c] { ++c->shown; }));
        c->held.push_back(step->onSubTutorialCompleted.listeners.Subscribe([c] { ++c->completed; }));
        c->held.push_back(step->onSubTutorialCompletedDelayed.listeners.Subscribe([c] { ++c->delayed; }));
        group->_subTutorials.push_back(step);
        return step;
    }

    void SetUp() override { NewGroup(); }

    // A new empty group, switched off as authored (it shows itself); the steps start over.
    void NewGroup() {
        engine::World::ConstructionScope scope(world);
        groupEntity = world.CreateEntity("Group");
        group = groupEntity->AddComponent<game::SubTutorialGroup>();
        groupEntity->SetActivated(false);
        hints.clear();
        counts.clear();
    }

    // Seconds of frames of real time (the game clock scaled by `timeScale`).
    void Run(float seconds) { world.RunFor(seconds, FRAME); }

    const Counts& Of(size_t step) const { return *counts.at(step); }

    engine::World world{engine::WorldConfig{}};
    engine::Entity* groupEntity = nullptr;
    game::SubTutorialGroup* group = nullptr;
    std::vector<engine::Entity*> hints;
    std::vector<std::unique_ptr<Counts>> counts;
};

// The completed event comes at once; the delayed one and the next step after the delay, in
// real time, so also while the game's clock stands still. A delay of 0 does both in one call.
TEST_F(SmallTutorial, CompletionDelayRunsOnRealTimeAndZeroMovesOnInTheSameCall) {
    struct Case {
        float delay;
        float timeScale;
    };
    for (const Case c : {Case{0.5f, 1.0f}, Case{0.5f, 0.0f}, Case{0.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay) + ", time scale " + std::to_string(c.timeScale));
        NewGroup();
        world.time.timeScale = c.timeScale;
        game::SubTutorial* first = AddStep("First", c.delay);
        AddStep("Second", c.delay);
        group->ShowGroupTutorial(0);
        Run(0.1f);
        ASSERT_TRUE(first->IsWaiting());
        ASSERT_TRUE(hints[0]->IsActivated());

        first->OnSubTutorialCompleted();
        EXPECT_EQ(Of(0).completed, 1);
        EXPECT_FALSE(hints[0]->IsActivated()) << "the hint goes at once";
        if (c.delay > 0.0f) {
            EXPECT_EQ(Of(0).delayed, 0);
            EXPECT_EQ(Of(1).shown, 0);
            Run(0.44f);
            EXPECT_EQ(Of(1).shown, 0) << "the next step came before the delay was over";
            EXPECT_EQ(group->CurrentSubTutorial(), 0);
            Run(0.1f);
        }
        EXPECT_EQ(Of(0).delayed, 1);
        EXPECT_EQ(Of(1).shown, 1);
        EXPECT_EQ(group->CurrentSubTutorial(), 1);
        EXPECT_TRUE(hints[1]->IsActivated());
        world.Destroy(groupEntity);
        Run(FRAME);
    }
}

TEST_F(SmallTutorial, ShowsStepsInOrderOnceEachAndSwitchesOffAfterTheLast) {
    engine::LogCapture log;
    game::SubTutorial* first = AddStep("First", 0.0f);
    game::SubTutorial* second = AddStep("Second", 0.0f);
    group->ShowGroupTutorial(0);
    EXPECT_TRUE(groupEntity->IsActivated());
    EXPECT_EQ(log.Count("tutorial: step 1 of 2: First"), 1);
    EXPECT_EQ(Of(1).shown, 0);

    first->OnSubTutorialCompleted();
    first->OnSubTutorialCompleted();  // a step completes once per showing
    EXPECT_EQ(Of(0).completed, 1);
    EXPECT_EQ(Of(1).shown, 1);
    EXPECT_EQ(log.Count("tutorial: step 2 of 2: Second"), 1);
    EXPECT_TRUE(groupEntity->IsActivated());

    second->OnSubTutorialCompleted();
    EXPECT_FALSE(groupEntity->IsActivated()) << "the group is over after its last step";
    EXPECT_EQ(log.Count("tutorial: Group done"), 1);
    EXPECT_EQ(group->CurrentSubTutorial(), 2);
    EXPECT_FALSE(first->IsWaiting());
    EXPECT_FALSE(second->IsWaiting());
}

TEST_F(SmallTutorial, StartsWhereItIsToldAndNowhereOutOfRange) {
    AddStep("First", 0.0f);
    AddStep("Second", 0.0f);
    struct Case {
        int groupIndex;
        int stepIndex;
        int shownStep;  // -1: nothing shown
    };
    for (const Case c :
         {Case{0, 1, 1}, Case{0, 0, 0}, Case{0, -1, -1}, Case{0, 2, -1}, Case{-1, 0, -1}, Case{1, 0, -1}}) {
        SCOPED_TRACE("group " + std::to_string(c.groupIndex) + ", step " + std::to_string(c.stepIndex));
        engine::Entity* owner = nullptr;
        game::TutorialSceneInstance* scene = nullptr;
        {
            engine::World::ConstructionScope scope(world);
            owner = world.CreateEntity("Tutorial");
            scene = owner->AddComponent<game::TutorialSceneInstance>();
            scene->_subTutorialGroups.push_back(group);
        }
        const int before0 = Of(0).shown, before1 = Of(1).shown;
        scene->ShowTutorialGroup(c.groupIndex, c.stepIndex);
        EXPECT_EQ(groupEntity->IsActivated(), c.shownStep >= 0);
        EXPECT_EQ(Of(0).shown - before0, c.shownStep == 0 ? 1 : 0);
        EXPECT_EQ(Of(1).shown - before1, c.shownStep == 1 ? 1 : 0);
        if (c.shownStep >= 0) {
            EXPECT_EQ(group->TutorialScene(), scene);
            EXPECT_EQ(group->_subTutorials[0]->TutorialGroupParent(), group);
        }
        groupEntity->SetActivated(false);
        world.Destroy(owner);
        Run(FRAME);
    }
}

TEST_F(SmallTutorial, ASceneWithoutGroupsStartsNothing) {
    AddStep("First", 0.0f);
    game::TutorialSceneInstance* scene = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        scene = world.CreateEntity("Tutorial")->AddComponent<game::TutorialSceneInstance>();
    }
    engine::LogCapture log;
    scene->ShowTutorialGroup(0, 0);
    Run(0.1f);  // its start asks for no battle either: none in this world
    EXPECT_EQ(Of(0).shown, 0);
    EXPECT_FALSE(groupEntity->IsActivated());
    EXPECT_EQ(log.Count("tutorial:"), 0);
}

// A button step listens from its showing to its first click: clicks before and after it do not
// move the tutorial; the button's own job still runs on every click.
TEST_F(SmallTutorial, AButtonStepCountsOneClickWhileShown) {
    engine::ui::UiButton* button = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        button = world.CreateEntity("Button")->AddComponent<engine::ui::UiButton>();
    }
    int ownJob = 0;
    const engine::Subscription held = button->tapped.Subscribe([&ownJob] { ++ownJob; });
    auto* press = AddStep<game::SubTutorialButtonSubscribe>("Press", 0.0f);
    press->_unitButton = button;
    AddStep("After", 0.0f);
    AddStep("Last", 0.0f);

    button->Click();  // not shown yet
    EXPECT_EQ(Of(0).completed, 0);
    group->ShowGroupTutorial(0);
    EXPECT_EQ(button->tapped.SubscriberCount(), 2u);
    button->Click();
    button->Click();
    EXPECT_EQ(Of(0).completed, 1);
    EXPECT_EQ(group->CurrentSubTutorial(), 1) << "the second click moved the tutorial again";
    EXPECT_EQ(Of(2).shown, 0);
    EXPECT_EQ(ownJob, 3);
    EXPECT_EQ(button->tapped.SubscriberCount(), 1u) << "the step still listens";
}

// The complete button finishes the step it names only while that step is shown.
TEST_F(SmallTutorial, ACompleteButtonFinishesItsStepOnlyWhileShown) {
    game::SubTutorial* message = AddStep("Message", 0.0f);
    AddStep("Other", 0.0f);
    engine::ui::UiButton* ok = nullptr;
    {
        engine::World::ConstructionScope scope(world);
        engine::Entity* entity = world.CreateEntity("Ok");
        ok = entity->AddComponent<engine::ui::UiButton>();
        entity->AddComponent<game::SubTutorialCompleteButton>()->_subTutorial = message;
    }
    Run(FRAME);  // the button starts listening
    ok->Click();
    EXPECT_EQ(Of(0).completed, 0) << "completed before it was shown";
    group->ShowGroupTutorial(0);
    ok->Click();
    ok->Click();
    EXPECT_EQ(Of(0).completed, 1);
    EXPECT_EQ(group->CurrentSubTutorial(), 1);
}

// Placement steps on a battle controller of their own: the unit's price is not yet paid when
// the placement is reported; the step completes when what is left after paying cannot buy
// another unit of that price.
TEST_F(SmallTutorial, APlacementStepCompletesWhenTheMoneyLeftCannotBuyAnother) {
    game::BattleSystem* battle = nullptr;
    game::RegisterBattleComponents(world.Registry());  // the tutorial finds it as in the game
    {
        engine::World::ConstructionScope scope(world);
        battle = world.CreateEntity("BattleSystem")->AddComponent<game::BattleSystem>();
    }
    ASSERT_EQ(game::BattleSystem::Instance(), battle);
    struct Case {
        float money;
        float price;
        int completingPlacement;
    };
    for (const Case c : {Case{100, 30, 3}, Case{60, 30, 2}, Case{59, 30, 1}, Case{240, 120, 2}, Case{0, 30, 1}}) {
        SCOPED_TRACE(std::to_string(c.money) + " money, price " + std::to_string(c.price));
        NewGroup();
        auto* place = AddStep<game::SubTutorial3>("Place " + std::to_string(c.money), 0.0f);
        AddStep("Next", 0.0f);
        float& purse = battle->ArmyOf(game::Teams::Team1).money;
        purse = c.money;
        game::Movement unit;
        unit.price = c.price;

        battle->onPlacedUnit.Raise(&unit);  // before the step is shown: ignored
        EXPECT_EQ(Of(0).completed, 0);
        group->ShowGroupTutorial(0);
        EXPECT_TRUE(place->IsWaiting());
        int placements = 0;
        while (placements < 6 && Of(0).completed == 0) {
            battle->onPlacedUnit.Raise(&unit);
            purse -= c.price;  // what the purchase does after reporting the unit
            ++placements;
        }
        EXPECT_EQ(placements, c.completingPlacement);
        EXPECT_FALSE(place->IsWaiting());
        EXPECT_FALSE(battle->onPlacedUnit.HasSubscribers()) << "the step still listens";
        battle->onPlacedUnit.Raise(&unit);
        EXPECT_EQ(group->CurrentSubTutorial(), 1);
    }
}

TEST_F(SmallTutorial, ARoundEndStepCompletesOnTheFirstFinishedRound) {
    game::BattleSystem* battle = nullptr;
    game::RegisterBattleComponents(world.Registry());  // the tutorial finds it as in the game
    {
        engine::World::ConstructionScope scope(world);
        battle = world.CreateEntity("BattleSystem")->AddComponent<game::BattleSystem>();
    }
    auto* watch = AddStep<game::SubTutorial5>("Watch", 0.0f);
    AddStep("Result", 0.0f);
    AddStep("Last", 0.0f);
    battle->onRoundFinished.Raise();
    EXPECT_EQ(Of(0).completed, 0);
    group->ShowGroupTutorial(0);
    EXPECT_TRUE(watch->IsWaiting());
    battle->onRoundFinished.Raise();
    battle->onRoundFinished.Raise();
    EXPECT_EQ(Of(0).completed, 1);
    EXPECT_EQ(group->CurrentSubTutorial(), 1);
    EXPECT_FALSE(battle->onRoundFinished.HasSubscribers());
}

// --- the real arena 1 ------------------------------------------------------------------------

using battle_test::BattleScenario;
using battle_test::Mode;

constexpr const char* GROUP = "Tutorial/Level1";  // below the battle screen
constexpr const char* GROUP_PATH = "BattleScreen/Tutorial/Level1";

class Level1Tutorial : public BattleScenario {
protected:
    // Arena 1 in the mode (campaign level index `level`) and its tutorial group.
    void OpenArena1(Mode mode, int level) {
        Open("arena1", mode, level);
        if (HasFatalFailure()) return;
        engine::Entity* screen = world->FindEntity("BattleScreen");
        ASSERT_NE(screen, nullptr);
        group = screen->Find(GROUP);
        ASSERT_NE(group, nullptr) << "arena 1 has no tutorial group at " << GROUP_PATH;
    }

    engine::Entity* Hint(const std::string& step) const { return group->Find(step + "/Hint"); }
    bool Shown(const std::string& step) const {
        engine::Entity* hint = Hint(step);
        return hint && hint->IsActiveInTree();
    }
    int Current() const { return group->GetComponent<game::SubTutorialGroup>()->CurrentSubTutorial(); }

    // A tap through the pointer on the middle of a UI element.
    void TapUi(const std::string& path) {
        engine::Entity* entity = world->FindEntity(path);
        ASSERT_NE(entity, nullptr) << path;
        std::optional<glm::vec2> point = engine::ui::ScreenPointOf(*world, *entity);
        ASSERT_TRUE(point.has_value()) << path << " is not on screen";
        TapPixel(*point);
        Run(0.1f);
    }

    engine::Entity* group = nullptr;
};

TEST_F(Level1Tutorial, OpensOnlyOnTheFirstCampaignLevel) {
    struct Case {
        Mode mode;
        int level;
        bool opens;
    };
    for (const Case c : {Case{Mode::Campaign, 0, true}, Case{Mode::Campaign, 1, false}, Case{Mode::Sandbox, 0, false},
                         Case{Mode::Endless, 0, false}}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + ", level index " + std::to_string(c.level));
        engine::LogCapture log;
        OpenArena1(c.mode, c.level);
        if (HasFatalFailure()) return;
        EXPECT_EQ(battle->IsSandbox(), c.mode == Mode::Sandbox);
        EXPECT_EQ(battle->IsEndless(), c.mode == Mode::Endless);
        EXPECT_EQ(battle->OpensTutorial(), c.opens);
        EXPECT_EQ(group->IsActivated(), c.opens);
        EXPECT_EQ(Shown("ChooseUnit"), c.opens);
        EXPECT_EQ(log.Count("tutorial: step 1 of 5: ChooseUnit"), c.opens ? 1 : 0);
        EXPECT_EQ(log.Count("tutorial: step"), c.opens ? 1 : 0);
        world.reset();
    }
}

// The hints let taps through to the unit button, the field and the start button; a given-up
// round completes the watching step and sets the level up again, and the tutorial neither
// starts over nor moves on by itself; its closing message's OK ends it.
TEST_F(Level1Tutorial, FollowingTheHintsThroughAGivenUpRound) {
    engine::LogCapture log;
    OpenArena1(Mode::Campaign, 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(Shown("ChooseUnit"));

    TapUi("BattleScreen/Bottom/Units/Unit1");
    ASSERT_EQ(battle->ChosenData().at(battle->CurrentIndex())->Name(), "Swordsman");
    EXPECT_FALSE(Shown("ChooseUnit"));
    ASSERT_TRUE(Shown("PlaceUnits")) << "the placement hint follows the choice at once";

    Tap(battle_test::BLUE_A);
    EXPECT_EQ(battle->Team1Stats().size(), 1u);
    EXPECT_FLOAT_EQ(battle->currMoney(), 120.0f);
    EXPECT_TRUE(Shown("PlaceUnits")) << "120 left still buys another Swordsman";
    Tap(battle_test::BLUE_B);
    EXPECT_EQ(battle->Team1Stats().size(), 2u);
    EXPECT_FLOAT_EQ(battle->currMoney(), 0.0f);
    ASSERT_TRUE(Shown("StartBattle"));

    TapUi("BattleScreen/Top/Start");
    ASSERT_TRUE(battle->IsFighting()) << "the start hint kept the start button from its tap";
    Run(0.6f);
    EXPECT_FALSE(Shown("StartBattle"));
    ASSERT_TRUE(Shown("WatchFight"));

    battle->EscapeMobile();  // give the round up: the level is set up again with the same army
    Run(0.6f);
    EXPECT_TRUE(battle->isPlacing);
    EXPECT_EQ(battle->Team1Stats().size(), 2u);
    ASSERT_TRUE(Shown("Result"));
    EXPECT_EQ(Current(), 4);
    EXPECT_EQ(log.Count("tutorial: step 1 of 5"), 1) << "the replayed level opened the tutorial again";
    Run(2.0f);
    EXPECT_TRUE(Shown("Result")) << "the closing message waits for the player";

    TapUi(std::string(GROUP_PATH) + "/Result/Hint/Pill/Ok");
    Run(0.6f);
    EXPECT_FALSE(group->IsActivated());
    EXPECT_EQ(log.Count("tutorial: Level1 done"), 1);
    const std::vector<std::string> order = {"1 of 5: ChooseUnit", "2 of 5: PlaceUnits", "3 of 5: StartBattle",
                                            "4 of 5: WatchFight", "5 of 5: Result"};
    std::vector<std::string> seen;
    for (const std::string& line : log.Lines())
        if (auto at = line.find("tutorial: step "); at != std::string::npos) seen.push_back(line.substr(at + 15));
    EXPECT_EQ(seen, order);
}

}  // namespace
