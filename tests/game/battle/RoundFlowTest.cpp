// The round on real arenas: the start button's refusals, the battle waking both armies under
// their side tags, the round decided when one side is all dead (and not again after), and the
// arena's bounds taking out what is thrown off the field; a round ended by a hit inside the
// physics step is decided and saved at the end of its frame, in one write.

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"
#include "game/weapons/WeaponParent.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;

using game::Teams;

const glm::vec3 FAR_OFF{300.0f, 5.0f, 0.0f};  // well outside every arena's bounds

// Runs after every physics step (after the contacts were reported) and notes, in the step in
// which the last red unit fell, what the battle had done by then.
class LastDeathWatch : public engine::WorldSystem {
public:
    LastDeathWatch(engine::World& world, game::BattleSystem& battle) : world(world), battle(battle) {}
    void PhysicsStep(float) override {
        if (seen || battle.DeadCounter(Teams::Team2) < battle.MaximumCounter(Teams::Team2)) return;
        seen = true;
        inStep = world.time.inPhysicsStep;
        decided = battle.Flow().IsDecided();
        unitsStopped = battle.IsRoundFinished();
        won = battle.IsWin();
        result = battle.Screen().resultText->text;
        writes = world.Prefs().WriteCount();
        storedLevel = world.Prefs().GetInt("CURRENTLEVEL", -1);
    }

    engine::World& world;
    game::BattleSystem& battle;
    bool seen = false, inStep = false, decided = false, unitsStopped = false, won = false;
    std::string result;
    int writes = -1, storedLevel = -1;
};

class RoundFlow : public BattleScenario {
protected:
    static const char* ArenaFor(Mode mode) { return mode == Mode::Sandbox ? "arena3" : "arena1"; }
    // Buys units at the points: blue ones of the first type; red ones (sandbox) of the third.
    void BuyBlue(std::initializer_list<glm::vec3> points) {
        SelectAffordable(0);
        for (const glm::vec3& p : points) Tap(p);
    }
    void BuyRed(std::initializer_list<glm::vec3> points) {
        SelectAffordable(2);
        for (const glm::vec3& p : points) Tap(p);
    }
    std::string Message() const { return battle->Screen().informationText->text; }
    std::string Result() const { return battle->Screen().resultText->text; }
    static void Kill(Movement& unit) {
        unit.DealDamage(100000.0f);
        ASSERT_TRUE(unit.isDead);
    }
    // Moves a whole unit off the field at once: its bodies follow their moved root.
    // No weapon of either army strikes from now on.
    void HoldFire() {
        for (const auto* army : {&battle->Team1Stats(), &battle->Team2Stats()})
            for (Movement* unit : Living(*army))
                if (unit->weaponScript) {
                    WeaponOf(*unit).CanSwing = false;
                    WeaponOf(*unit).CooldownDuration = 1e9f;
                }
    }
    void Throw(Movement& unit) {
        unit.GetEntity().SetWorldPosition(FAR_OFF);
        world->RunFrame(FRAME);
    }
    // Starts the battle and lets every red unit die (once the level's enemies are all there).
    void WinTheRound() {
        for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
        ASSERT_TRUE(battle->isEnemySpawned());
        battle->StartGame();
        ASSERT_FALSE(battle->isPlacing);
        HoldFire();
        for (Movement* unit : Living(battle->Team2Stats())) Kill(*unit);
        ASSERT_TRUE(battle->IsRoundFinished());
        ASSERT_TRUE(battle->IsWin());
    }
    int Stored(const char* key) const { return world->Prefs().GetInt(key, -1); }
    std::string Title() const { return battle->Screen().levelText->text; }
    // The battle controller again, after a scene change at the end of the last frame.
    void FindBattle() {
        battle = game::BattleSystem::Instance();
        ASSERT_NE(battle, nullptr);
    }
    static float AnchoredY(const engine::Entity& e) { return e.GetComponent<engine::ui::UiRect>()->anchorOffset.y; }
    // Every object of the unit carries the tag.
    static bool TaggedThroughout(const engine::Entity& entity, const std::string& tag) {
        if (!entity.HasTag(tag)) return false;
        for (const engine::Entity* child : entity.Children())
            if (!TaggedThroughout(*child, tag)) return false;
        return true;
    }
};

TEST_F(RoundFlow, StartIsRefusedWithAMessageWhileAnArmyIsEmpty) {
    const struct {
        const char* name;
        Mode mode;
        bool blue, red;
    } cases[] = {
        {"campaign, no blue unit", Mode::Campaign, false, true},
        {"sandbox, no unit at all", Mode::Sandbox, false, false},
        {"sandbox, no red unit", Mode::Sandbox, true, false},
        {"sandbox, no blue unit", Mode::Sandbox, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(ArenaFor(c.mode), c.mode);
        if (c.blue) BuyBlue({BLUE_A});
        if (c.red && c.mode == Mode::Sandbox) BuyRed({RED_A});
        Run(1.0f);  // whatever the buying showed has closed
        const int ducks = Played("duck"), clicks = Played("click");
        battle->StartGame();
        world->RunFrame(FRAME);
        EXPECT_EQ(Message(), "你没有部队！");
        EXPECT_EQ(Played("duck"), ducks + 1);
        EXPECT_EQ(Played("click"), clicks);
        EXPECT_TRUE(battle->isPlacing);
        for (const auto* army : {&battle->Team1Stats(), &battle->Team2Stats()})
            for (Movement* unit : Living(*army)) EXPECT_TRUE(unit->isStandby);
    }
}

TEST_F(RoundFlow, StartIsRefusedWithAMessageWhileTheLevelsEnemiesAreStillComing) {
    Open("arena1", Mode::Campaign, 0, 0.0f);
    BuyBlue({BLUE_A});
    // The first of the level's enemies is there, the others follow one every 50 ms.
    for (int f = 0; f < 100 && battle->Team2Stats().empty(); ++f) world->RunFrame(0.005f);
    ASSERT_FALSE(battle->Team2Stats().empty());
    ASSERT_FALSE(battle->isEnemySpawned());
    const int ducks = Played("duck");
    battle->StartGame();
    world->RunFrame(FRAME);
    EXPECT_EQ(Message(), game::GameText(game::text::START_ENEMIES_PREPARING));
    EXPECT_EQ(Played("duck"), ducks + 1);
    EXPECT_TRUE(battle->isPlacing);
    for (Movement* unit : Living(battle->Team1Stats())) EXPECT_TRUE(unit->isStandby);
}

// Start wakes both armies on their sides, tagged throughout, each unit with its target, and
// the blue ones with a manual-control entry; nobody dies of it. The round ends on the death
// that completes a side, with the mode's result; later deaths are counted and change nothing.
TEST_F(RoundFlow, TheRoundIsDecidedWhenEverUnitOfOneSideIsDead) {
    const struct {
        const char* name;
        Mode mode;
        Teams wipedOut;
        const char* result;
        const char* sound;
        bool isWin;
    } cases[] = {
        {"campaign defeat", Mode::Campaign, Teams::Team1, "失败", "lose", false},
        {"campaign victory", Mode::Campaign, Teams::Team2, "胜利", "win", true},
        {"sandbox, blue wiped out", Mode::Sandbox, Teams::Team1, "红色胜利", "win", false},
        {"sandbox, red wiped out", Mode::Sandbox, Teams::Team2, "蓝色胜利", "win", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(ArenaFor(c.mode), c.mode, 0);
        BuyBlue({BLUE_A, BLUE_B});
        if (c.mode == Mode::Sandbox) BuyRed({RED_A, RED_B});
        ASSERT_TRUE(battle->isEnemySpawned());
        const std::vector<Movement*> blue = Living(battle->Team1Stats());
        const std::vector<Movement*> red = Living(battle->Team2Stats());
        ASSERT_GE(blue.size(), 2u);
        ASSERT_GE(red.size(), 2u);

        const int clicks = Played("click");
        battle->StartGame();
        EXPECT_FALSE(battle->isPlacing);
        EXPECT_EQ(Played("click"), clicks + 1);
        EXPECT_EQ(battle->MaximumCounter(Teams::Team1), int(blue.size()));
        EXPECT_EQ(battle->MaximumCounter(Teams::Team2), int(red.size()));
        for (const auto& [army, team] : {std::pair{&blue, Teams::Team1}, {&red, Teams::Team2}})
            for (Movement* unit : *army) {
                SCOPED_TRACE(unit->GetEntity().Path());
                EXPECT_FALSE(unit->isStandby);
                EXPECT_FALSE(unit->GetEntity().GetComponent<engine::BoxCollider>()->IsEnabled()) << "placement box off";
                EXPECT_EQ(unit->currTeam, team);
                EXPECT_TRUE(TaggedThroughout(unit->GetEntity(), std::string(game::TeamTag(team))));
                ASSERT_NE(unit->currentTarget.Get(), nullptr);
                EXPECT_NE(unit->currentTarget->currTeam, team) << "an enemy to walk to";
                EXPECT_EQ(unit->manualBtn.Get() != nullptr, team == Teams::Team1) << "blue ones get an entry";
            }
        // The placement screen makes way for the battle's.
        const game::BattleScreen& screen = battle->Screen();
        EXPECT_FALSE(battle->Placement().currentPlaceableObject->IsActivated());
        EXPECT_FALSE(battle->Placement().PlaceAreaBlue->IsActivated());
        EXPECT_FALSE(battle->Placement().PlaceAreaRed->IsActivated());
        EXPECT_FALSE(screen.joystickMovePlan->IsActivated());
        EXPECT_TRUE(screen.joystickMoveGame->GetEntity().IsActivated());
        EXPECT_TRUE(screen.joystickRotate->GetEntity().IsActivated());
        EXPECT_FALSE(screen.controlUnitBtn->IsActivated());
        EXPECT_FALSE(screen.returnToBasicCameraBtn->IsActivated());
        EXPECT_EQ(battle->ChosenObject(), nullptr);

        Run(1.0f);
        EXPECT_EQ(battle->DeadCounter(Teams::Team1), 0) << "waking up kills nobody";
        EXPECT_EQ(battle->DeadCounter(Teams::Team2), 0);

        const std::vector<Movement*>& losers = c.wipedOut == Teams::Team1 ? blue : red;
        const std::vector<Movement*>& others = c.wipedOut == Teams::Team1 ? red : blue;
        const std::string resultBefore = Result();
        const int sounds = Played(c.sound);
        for (size_t i = 0; i + 1 < losers.size(); ++i) Kill(*losers[i]);
        world->RunFrame(FRAME);
        EXPECT_FALSE(battle->IsRoundFinished()) << "one of them still stands";
        EXPECT_EQ(Result(), resultBefore);

        Kill(*losers.back());
        EXPECT_TRUE(battle->IsRoundFinished());
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(Played(c.sound), sounds + 1);
        EXPECT_EQ(battle->IsWin(), c.isWin);

        // The last unit of the other side dies too: counted, nothing more.
        const int wins = Played("win"), losses = Played("lose");
        for (Movement* unit : others) Kill(*unit);
        world->RunFrame(FRAME);
        EXPECT_EQ(battle->DeadCounter(c.wipedOut == Teams::Team1 ? Teams::Team2 : Teams::Team1), int(others.size()));
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(Played("win"), wins);
        EXPECT_EQ(Played("lose"), losses);
        EXPECT_EQ(battle->IsWin(), c.isWin);
    }
}

// A won level is stored the moment it is won (a later death changes nothing); continuing
// plays the next level, in the arena its number moves the campaign to. Replaying an old level
// stores the next as current and leaves the unlocked one alone.
TEST_F(RoundFlow, AWonLevelIsStoredAtOnceAndContinuePlaysTheNextLevelInItsArena) {
    const struct {
        const char* name;
        const char* arena;
        int level, unlocked, current, last;
        const char* next;
        const char* title;
    } cases[] = {
        {"level 5 moves to arena 2", "arena1", 4, 4, 5, 5, "arena2", "关卡 6"},
        {"level 6 stays in arena 2", "arena2", 5, 5, 6, 6, "arena2", "关卡 7"},
        {"an old level", "arena1", 2, 30, 3, 30, "arena1", "关卡 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.arena, Mode::Campaign, c.level);
        db->unlockedLevels = c.unlocked;
        world->Prefs().SetInt("LASTLEVEL", c.unlocked);
        BuyBlue({BLUE_A, BLUE_B});
        WinTheRound();
        EXPECT_EQ(Result(), "胜利");
        EXPECT_EQ(db->continueLevel, c.current);
        EXPECT_EQ(Stored("CURRENTLEVEL"), c.current);
        EXPECT_EQ(db->unlockedLevels, c.last);
        EXPECT_EQ(Stored("LASTLEVEL"), c.last);

        for (Movement* unit : Living(battle->Team1Stats())) Kill(*unit);
        EXPECT_EQ(Stored("CURRENTLEVEL"), c.current) << "a death after the decision";
        EXPECT_TRUE(battle->IsWin());

        // The result screen comes in, and its continue area once the bottom bar is there.
        const game::BattleScreen& screen = battle->Screen();
        EXPECT_FALSE(screen.buttonContinue->IsActivated());
        Run(1.0f);
        EXPECT_TRUE(screen.buttonContinue->IsActivated());
        EXPECT_FLOAT_EQ(AnchoredY(*screen.endBotParent), screen.ShownBottomY());

        world->input.keysPressed = {"Space"};
        world->RunFrame(FRAME);
        FindBattle();
        EXPECT_EQ(world->LoadedScene().Name(), c.next);
        world->RunFrame(FRAME);
        FindBattle();
        EXPECT_EQ(Title(), c.title);
        EXPECT_TRUE(battle->isPlacing);
        EXPECT_TRUE(battle->Team1Stats().empty()) << "a won level's army is not put back";
        EXPECT_FALSE(battle->Screen().buttonContinue->IsActivated()) << "placement taps reach the field again";
    }
}

// The last red unit falls to a blue weapon's hit, inside a physics step: in that step the units
// stop fighting, but nothing is decided, shown or saved; at the end of that frame the round is
// won and the level's progress (current and unlocked level) reaches the file in one write.
TEST_F(RoundFlow, AKillingHitInsideThePhysicsStepIsDecidedAndSavedAtTheFramesEnd) {
    Open("arena1", Mode::Campaign, 2);
    db->unlockedLevels = 2;
    BuyBlue({BLUE_A, BLUE_B});
    for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
    ASSERT_TRUE(battle->isEnemySpawned());
    battle->StartGame();
    ASSERT_FALSE(battle->isPlacing);
    // Blue cannot lose; one blow fells any red unit.
    for (Movement* unit : Living(battle->Team1Stats())) unit->SetHealth(1e9f);
    for (Movement* unit : Living(battle->Team2Stats())) unit->SetHealth(0.01f);
    auto* watch = world->AddSystem(std::make_unique<LastDeathWatch>(*world, *battle));
    battle->Screen().resultText->text = "-";  // no result yet
    const std::string resultBefore = Result();
    const std::filesystem::path file = world->Prefs().FilePath();
    ASSERT_FALSE(file.empty());

    int writesBefore = world->Prefs().WriteCount();
    for (int frame = 0; frame < 60 * 60 && !watch->seen; ++frame) {
        writesBefore = world->Prefs().WriteCount();
        world->RunFrame(FRAME);
    }
    ASSERT_TRUE(watch->seen) << "the blue units never felled the last red one";
    EXPECT_TRUE(watch->inStep);
    EXPECT_TRUE(watch->unitsStopped) << "the units stop at the last death";
    EXPECT_FALSE(watch->decided) << "decided inside the physics step";
    EXPECT_FALSE(watch->won);
    EXPECT_EQ(watch->result, resultBefore) << "the result shown inside the physics step";
    EXPECT_EQ(watch->writes, writesBefore) << "the preferences written inside the physics step";
    EXPECT_NE(watch->storedLevel, 3) << "progress stored inside the physics step";

    EXPECT_TRUE(battle->Flow().IsDecided());
    EXPECT_TRUE(battle->IsWin());
    EXPECT_EQ(Result(), "胜利");
    EXPECT_EQ(world->Prefs().WriteCount(), writesBefore + 1) << "one write for the whole frame";
    EXPECT_FALSE(world->Prefs().HasUnsavedChanges());
    const engine::PrefStore onDisk(file);
    EXPECT_EQ(onDisk.GetInt("CURRENTLEVEL", -1), 3);
    EXPECT_EQ(onDisk.GetInt("LASTLEVEL", -1), 3);
}

// The last level's win shows the final screen with the bonus count instead of the result;
// dismissing it stores level 0 and goes to the menu (a second press on the way does nothing).
TEST_F(RoundFlow, TheLastLevelEndsOnTheFinalScreenAndItsDismissalStartsOver) {
    Open("arena8", Mode::Campaign, 199);
    db->cheatCounter = 3;
    BuyBlue({BLUE_A, BLUE_B});
    WinTheRound();
    EXPECT_EQ(Stored("CURRENTLEVEL"), 200);
    Run(1.0f);
    const game::BattleScreen& screen = battle->Screen();
    EXPECT_FLOAT_EQ(screen.finalMiddle->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(AnchoredY(*screen.finaltitleBotParent), screen.ShownBottomY());
    EXPECT_FLOAT_EQ(AnchoredY(*screen.endBotParent), screen.HiddenBottomY()) << "no result screen";
    EXPECT_EQ(screen.cheatText->text, std::string(game::GameText(game::text::FINAL_CHEATS)) + "3");
    EXPECT_TRUE(screen.buttonContinue->IsActivated());

    battle->Continue();
    EXPECT_EQ(db->continueLevel, 0);
    EXPECT_EQ(Stored("CURRENTLEVEL"), 0);
    world->input.keysPressed = {"Space"};
    world->RunFrame(FRAME);
    EXPECT_EQ(db->continueLevel, 0);
    EXPECT_EQ(world->LoadedScene().Name(), "arena8") << "the final screen leaves first";
    Run(1.0f);
    EXPECT_EQ(world->LoadedScene().Name(), "mainmenu");
    EXPECT_EQ(Stored("CURRENTLEVEL"), 0);
}

// A pop-up asked for while another shows is dropped with its sound; once the first has
// grown, the next may show while it closes.
TEST_F(RoundFlow, AMessageWhileAnotherShowsIsDroppedWithItsSound) {
    Open("arena1", Mode::Campaign, 0);
    const int ducks = Played("duck"), teriaks = Played("teriak");
    battle->AnimateText("first", 1.0f, 0.5f, game::sound::DUCK);
    battle->AnimateText("second", 1.0f, 0.5f, game::sound::TERIAK);
    world->RunFrame(FRAME);
    EXPECT_EQ(Message(), "first");
    EXPECT_EQ(Played("duck"), ducks + 1);
    EXPECT_EQ(Played("teriak"), teriaks);
    Run(0.8f);  // grown after 0.75 s; closing now
    EXPECT_FALSE(battle->IsAnimatingInformation());
    battle->AnimateText("third", 1.0f, 0.5f, game::sound::TERIAK);
    world->RunFrame(FRAME);
    EXPECT_EQ(Message(), "third");
    EXPECT_EQ(Played("teriak"), teriaks + 1);
}

// Surrender (the button or Escape in the battle) ends the round and opens the placement
// again: the campaign re-buys the same army from the full budget, the sandbox puts both
// armies back. Escape does nothing once the round is over, Space nothing while placing.
TEST_F(RoundFlow, SurrenderPutsTheArmyBackForAnotherTry) {
    for (const Mode mode : {Mode::Campaign, Mode::Sandbox}) {
        SCOPED_TRACE(mode == Mode::Campaign ? "campaign" : "sandbox");
        Open(ArenaFor(mode), mode, 2);
        battle->ChooseUnit(0);
        for (const glm::vec3& p : {BLUE_A, BLUE_B}) Tap(p);
        if (mode == Mode::Sandbox) BuyRed({RED_A});
        ASSERT_EQ(battle->Team1Stats().size(), 2u);
        const std::vector<game::Army::PlacedUnit> blueBefore = battle->Team1Placed();
        const size_t redBefore = battle->Team2Stats().size();
        const float budget = battle->RoundMoney(), purse = battle->currMoney(), red = battle->MoneyRed();

        world->input.keysPressed = {"Space"};
        world->RunFrame(FRAME);
        EXPECT_TRUE(battle->isPlacing) << "Space while placing";

        Run(1.0f);
        for (int i = 0; i < 100 && !battle->isEnemySpawned(); ++i) Run(0.2f);
        battle->StartGame();
        ASSERT_FALSE(battle->isPlacing);
        int finished = 0;
        const engine::Subscription held = battle->onRoundFinished.Subscribe([&finished] { ++finished; });
        world->input.keysPressed = {"Escape"};
        world->RunFrame(FRAME);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(battle->isPlacing);
        EXPECT_FALSE(battle->IsRoundFinished());
        ASSERT_EQ(battle->Team1Placed().size(), blueBefore.size());
        for (size_t i = 0; i < blueBefore.size(); ++i) {
            const auto& [object, record] = battle->Team1Placed()[i];
            EXPECT_EQ(record.unitData, blueBefore[i].second.unitData);
            EXPECT_NEAR(glm::distance(record.Position, blueBefore[i].second.Position), 0.0f, 1e-4f);
        }
        for (Movement* unit : Living(battle->Team1Stats())) EXPECT_TRUE(unit->isStandby);
        if (mode == Mode::Campaign) {
            EXPECT_FLOAT_EQ(battle->RoundMoney(), budget);
            EXPECT_FLOAT_EQ(battle->currMoney(), purse) << "re-bought from the full budget";
        } else {
            EXPECT_FLOAT_EQ(battle->MoneyBlue(), purse);
            EXPECT_FLOAT_EQ(battle->MoneyRed(), red);
        }

        Run(1.0f);  // a campaign level's enemies come again one by one
        EXPECT_EQ(battle->Team2Stats().size(), redBefore);

        // A decided round: Escape does nothing.
        battle->StartGame();
        for (Movement* unit : Living(battle->Team1Stats())) Kill(*unit);
        ASSERT_TRUE(battle->IsRoundFinished());
        world->input.keysPressed = {"Escape"};
        world->RunFrame(FRAME);
        EXPECT_TRUE(battle->IsRoundFinished());
        EXPECT_FALSE(battle->isPlacing);
    }
}

// With nothing to fight with, both armies walk their ragdolls straight at each other and
// stop where they can strike, still upright. (A crowd may hold a unit a little short.)
TEST_F(RoundFlow, TheArmiesWalkUprightToTheirTargetsAndStopInReach) {
    Open("arena1", Mode::Campaign, 0);
    BuyBlue({BLUE_A});
    battle->StartGame();
    std::vector<std::pair<Movement*, float>> startDistance;
    for (const auto* army : {&battle->Team1Stats(), &battle->Team2Stats()})
        for (Movement* unit : Living(*army)) {
            ASSERT_NE(unit->currentTarget.Get(), nullptr);
            startDistance.emplace_back(unit,
                                       glm::distance(unit->hip->Position(), unit->currentTarget->hip->Position()));
        }
    ASSERT_GE(startDistance.size(), 2u);
    HoldFire();  // only the walk is watched here: everybody is still standing at the end
    Run(15.0f);
    for (const auto& [unit, before] : startDistance) {
        SCOPED_TRACE(unit->GetEntity().Path());
        const Movement* target = unit->currentTarget.Get();
        ASSERT_NE(target, nullptr);
        EXPECT_NE(target->currTeam, unit->currTeam);
        const float distance = glm::distance(unit->hip->Position(), target->hip->Position());
        EXPECT_LT(distance, before);
        EXPECT_LT(distance, unit->minimumCombatDistance + 0.25f);
        EXPECT_GT((unit->hip->Rotation() * glm::vec3(0.0f, 1.0f, 0.0f)).y, 0.9f) << "still on its feet";
        const glm::vec3 toTarget = target->hip->Position() - unit->hip->Position();
        const glm::vec3 facing = unit->hip->Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);  // a body faces +X
        EXPECT_GT(
            glm::dot(glm::normalize(glm::vec2(facing.x, facing.z)), glm::normalize(glm::vec2(toTarget.x, toTarget.z))),
            0.9f)
            << "turned to face it";
        EXPECT_LT(glm::length(unit->hip->Velocity()), 0.5f) << "come to a stop";
    }
    EXPECT_FALSE(battle->IsRoundFinished());
}

// Under the player's hand a unit walks where the stick points as seen through the camera:
// up away from it, right to the right of the screen, facing where it goes.
TEST_F(RoundFlow, AManualUnitWalksWhereTheStickPointsOnScreen) {
    Open("arena1", Mode::Campaign, 0);
    BuyBlue({BLUE_A});
    battle->StartGame();
    world->RunFrame(FRAME);
    // The free camera flown from its home mark, out of the battle view.
    battle->Cameras().LeaveBattleView();
    battle->ReturnCamera();
    for (Movement* enemy : Living(battle->Team2Stats())) enemy->isStandby = true;  // they stand and watch
    Movement& unit = *Living(battle->Team1Stats()).at(0);
    unit.IsManual = true;
    unit.IsNavMesh = false;
    const engine::render::Camera& cam = *battle->cam;
    unit.ManualCam = &cam.GetEntity();
    Run(0.5f);

    const auto onScreen = [&](const glm::vec3& p) { return cam.WorldToScreen(p, world->input.screenSize); };
    const auto fromCamera = [&](const glm::vec3& p) {
        const glm::vec3 d = p - cam.GetEntity().WorldPosition();
        return glm::length(glm::vec2(d.x, d.z));
    };
    const struct {
        const char* key;
        float awayFromCamera;  // sign of the change of horizontal distance to the camera
        float screenRight;     // sign of the change of the screen x
    } cases[] = {{"W", 1.0f, 0.0f}, {"D", 0.0f, 1.0f}, {"S", -1.0f, 0.0f}, {"A", 0.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Measured once the unit has turned and its last walk's momentum has worn off.
        world->input.keysHeld = {c.key};
        Run(1.0f);
        const glm::vec3 start = unit.hip->Position();
        Run(1.5f);
        world->input.keysHeld.clear();
        const glm::vec3 end = unit.hip->Position();
        const glm::vec3 moved(end.x - start.x, 0.0f, end.z - start.z);
        ASSERT_GT(glm::length(moved), 0.3f) << "it walked";
        const float away = fromCamera(end) - fromCamera(start);
        const float right = onScreen(end).x - onScreen(start).x;
        if (c.awayFromCamera != 0.0f) {
            EXPECT_GT(away * c.awayFromCamera, 0.25f);
        }
        if (c.screenRight != 0.0f) {
            EXPECT_GT(right * c.screenRight, 0.0f);
            EXPECT_GT(std::abs(right), std::abs(onScreen(end).y - onScreen(start).y)) << "mostly sideways on screen";
        }
        const glm::vec3 facing = unit.hipJoint->driveTarget * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_GT(glm::dot(glm::normalize(moved), facing), 0.9f) << "faces where it walks";
        Run(0.5f);
    }
    EXPECT_FALSE(unit.isDead);
}

// A real body killed on the floor lies for 4 s, then sinks out of sight in 2 s and is
// switched off.
TEST_F(RoundFlow, AKilledUnitLiesFourSecondsThenSinksAway) {
    Open("arena1", Mode::Campaign, 0);
    BuyBlue({BLUE_A, BLUE_B});
    battle->StartGame();
    HoldFire();  // the one death is the one this test deals
    Run(0.5f);
    Movement& unit = *Living(battle->Team1Stats()).at(0);
    Kill(unit);
    const float groundY = unit.GetEntity().WorldPosition().y;
    Run(3.9f);
    EXPECT_FALSE(unit.IsDespawning());
    EXPECT_LT(unit.hip->Position().y, 2.0f) << "fallen down";
    Run(0.2f);
    EXPECT_TRUE(unit.IsDespawning());
    for (const auto& body : unit.AllBodies()) EXPECT_TRUE(body->IsKinematic()) << body->GetEntity().Name();
    EXPECT_EQ(unit.AllBodies().size(), unit.GetEntity().FindAllInChildren<engine::Body>(true).size());
    Run(1.0f);
    EXPECT_TRUE(unit.GetEntity().IsActivated());
    EXPECT_LT(unit.GetEntity().WorldPosition().y, groundY);
    Run(1.1f);
    EXPECT_FALSE(unit.GetEntity().IsActivated());
    EXPECT_FLOAT_EQ(unit.GetEntity().WorldPosition().y, Movement::DESPAWN_TARGET_Y);
    EXPECT_EQ(battle->DeadCounter(Teams::Team1), 1);
}

// Off the field: a fighting unit dies at once, is counted and vanishes without sinking; a
// unit in standby is only taken away; a stray projectile is switched off; a corpse is left to
// lie where it went.
TEST_F(RoundFlow, TheArenaBoundsTakeOutWhatIsThrownOffTheField) {
    Open("arena1", Mode::Campaign, 0);
    BuyBlue({BLUE_A, BLUE_B, BLUE_C});
    const std::vector<Movement*> blue = Living(battle->Team1Stats());
    ASSERT_EQ(blue.size(), 3u);
    battle->StartGame();
    Run(0.5f);

    Movement& fighter = *blue[0];
    Throw(fighter);
    EXPECT_TRUE(fighter.isDead);
    EXPECT_FLOAT_EQ(fighter.Health(), 0.0f);
    EXPECT_FALSE(fighter.GetEntity().IsActivated()) << "gone at once";
    EXPECT_FALSE(fighter.IsDespawning());
    EXPECT_EQ(battle->DeadCounter(Teams::Team1), 1);

    Movement& resting = *blue[1];
    resting.isStandby = true;  // as a unit that found no target left
    Throw(resting);
    EXPECT_FALSE(resting.isDead);
    EXPECT_FLOAT_EQ(resting.Health(), 0.0f);
    EXPECT_FALSE(resting.GetEntity().IsActivated());
    EXPECT_EQ(battle->DeadCounter(Teams::Team1), 1) << "not counted";

    // A projectile that flew off is switched off.
    engine::Entity* stray = world->CreateEntity("Stray");
    stray->SetLayer(11);  // Projectiles
    stray->SetWorldPosition({0.0f, 3.0f, 0.0f});
    auto* strayBody = stray->AddComponent<engine::Body>();
    strayBody->affectedByGravity = false;
    stray->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    world->RunFrame(FRAME);
    ASSERT_TRUE(stray->IsActivated());
    stray->SetWorldPosition(FAR_OFF);
    world->RunFrame(FRAME);
    EXPECT_FALSE(stray->IsActivated());

    Movement& corpse = *blue[2];
    Kill(corpse);
    EXPECT_EQ(battle->DeadCounter(Teams::Team1), 2);
    EXPECT_FALSE(battle->IsRoundFinished()) << "two of three counted: the one taken away never will be";
    Throw(corpse);
    EXPECT_TRUE(corpse.GetEntity().IsActivated());
    EXPECT_EQ(battle->DeadCounter(Teams::Team1), 2);
}

}  // namespace
}  // namespace battle_test
