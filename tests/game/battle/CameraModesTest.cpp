// The camera modes on a real arena, driven through the screen's own buttons with the pointer:
// free look while placing, the battle's free camera, following a blue unit and taking control
// of it; what a death does to the follow camera and the unit list; the camera flown out of the
// arena coming home.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/EulerAngles.h"

#include "engine/physics/Body.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "game/battle/FreeCam.h"
#include "game/weapons/WeaponParent.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;


class CameraModes : public BattleScenario {
protected:
    // Buys the classic types in order at the blue points and starts the battle; the red army
    // stands and watches, and nobody strikes on their own.
    std::vector<Movement*> StartWith(const std::vector<int>& types) {
        const glm::vec3 points[] = {BLUE_A, BLUE_B, BLUE_C};
        for (size_t i = 0; i < types.size(); ++i) {
            SelectAffordable(types[i]);
            Tap(points[i]);
        }
        battle->StartGame();
        for (Movement* enemy : Living(battle->Team2Stats())) enemy->isStandby = true;
        std::vector<Movement*> blue = Living(battle->Team1Stats());
        for (Movement* unit : blue)
            if (unit->weaponScript) WeaponOf(*unit).CooldownDuration = 1e9f;
        Run(1.0f);                            // the battle's bars are in
        battle->Cameras().LeaveBattleView();  // the free camera, as the player's sticks take it
        return blue;
    }
    game::BattleScreen& Ui() { return battle->Screen(); }
    engine::Entity* Rig() { return &battle->thirdPersonCamera->GetEntity(); }
    game::FreeCam& Cam() { return *battle->CameraScript(); }
    // The camera the screen shows: the first one running.
    const engine::render::Camera* Shown() const { return world->FindActive<engine::render::Camera>(); }
    static bool Active(const engine::Entity* e) { return e && e->IsActiveInTree(); }
    static bool Active(const engine::Component* c) { return c && c->GetEntity().IsActiveInTree(); }
    static float Y(const engine::Entity* e) { return e->GetComponent<engine::ui::UiRect>()->anchorOffset.y; }
    // Whether a bottom panel has slid in (its shown place is y = 0) or out (350 below).
    static bool BottomShown(const engine::Entity* panel) { return std::abs(Y(panel)) < 1e-3f; }
    static bool BottomHidden(const engine::Entity* panel) { return std::abs(Y(panel) + 350.0f) < 1e-3f; }
    static engine::ui::UiImage* FrameImage(const Movement& unit) {
        return unit.manualBtn->Children().front()->GetComponent<engine::ui::UiImage>();
    }
};

// Placement: the home pose with the free camera idle until the glide ends, free look with the
// planning stick (taps then buy nothing), and back to the bars with the camera left where it
// was flown.
TEST_F(CameraModes, FreeLookWhilePlacingSwapsTheBarsForThePlanningStick) {
    Open("arena1", Mode::Campaign, 0, 0.0f);
    EXPECT_FALSE(Cam().IsEnabled()) << "still gliding home";
    EXPECT_TRUE(Cam().isPlanning);
    EXPECT_FALSE(Active(Rig()));
    Run(1.2f);
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_TRUE(Cam().isPlanning);
    for (const engine::Entity* stick :
         {&Ui().joystickMoveGame->GetEntity(), Ui().joystickMovePlan.Get(), &Ui().joystickRotate->GetEntity()})
        EXPECT_FALSE(Active(stick)) << stick->Name();

    const int clicks = Played("click");
    TapUi(Ui().buttonMove.Get());  // the free-look button of the top bar
    EXPECT_EQ(Played("click"), clicks + 1);
    EXPECT_TRUE(battle->IsChecking());
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_TRUE(Active(Ui().joystickMovePlan.Get()));
    EXPECT_FALSE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_TRUE(Active(Ui().backtoPlan.Get()));
    Run(1.0f);
    EXPECT_NEAR(Y(Ui().topParent.Get()), 350.0f, 1e-3f) << "the top bar slid away";

    SelectAffordable(PEASANT);
    Tap(BLUE_A);
    EXPECT_TRUE(battle->Team1Stats().empty()) << "looking around buys nothing";

    engine::Entity& camera = battle->cam->GetEntity();
    const glm::vec3 home = camera.WorldPosition();
    world->input.keysHeld = {"W"};
    Run(0.5f);
    world->input.keysHeld.clear();
    Run(0.1f);
    const glm::vec3 flown = camera.WorldPosition();
    EXPECT_GT(glm::dot(flown - home, camera.Up()), 3.0f) << "the planning stick slides it up";

    TapUi(Ui().backtoPlan.Get());
    EXPECT_FALSE(battle->IsChecking());
    EXPECT_FALSE(Cam().IsEnabled());
    EXPECT_FALSE(Active(Ui().joystickMovePlan.Get()));
    EXPECT_FALSE(Active(Ui().backtoPlan.Get()));
    Run(1.0f);
    EXPECT_NEAR(Y(Ui().topParent.Get()), 0.0f, 1e-3f) << "the top bar is back";
    EXPECT_LT(glm::distance(camera.WorldPosition(), flown), 1e-3f) << "the camera stays where it was left";
    // A point of the blue area that the raised camera sees clear of the bottom bar.
    const glm::vec3 farBlue{-3.0f, 0.0f, 0.0f};
    ASSERT_LT(battle->cam->WorldToScreen(farBlue, world->input.screenSize).y, 580.0f);
    Tap(farBlue);
    EXPECT_EQ(battle->Team1Stats().size(), 1u) << "taps buy again";
}

// The battle's free camera, then the follow camera on a unit (its button in the top list),
// control of it, and back, each with its sticks and panels.
TEST_F(CameraModes, EachBattleModeHasItsSticksAndPanels) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN, PEASANT});
    ASSERT_EQ(blue.size(), 2u);
    Movement& unit = *blue[0];
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_FALSE(Cam().isPlanning);
    EXPECT_TRUE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_TRUE(Active(Ui().joystickRotate.Get()));
    EXPECT_FALSE(Active(Ui().joystickMovePlan.Get()));
    EXPECT_FALSE(Active(Rig()));
    EXPECT_EQ(Shown(), battle->cam.Get()) << "the free camera renders";

    TapUi(unit.manualBtn.Get());
    EXPECT_EQ(battle->FocusedUnit(), &unit);
    EXPECT_TRUE(Active(Rig()));
    EXPECT_EQ(Shown(), Rig()->GetComponent<engine::render::Camera>()) << "the follow camera renders";
    EXPECT_EQ(battle->thirdPersonCamera->follow.Get(), &unit.hip->GetEntity());
    EXPECT_EQ(battle->thirdPersonCamera->lookAt.Get(), &unit.hip->GetEntity());
    EXPECT_FALSE(Cam().IsEnabled());
    EXPECT_FALSE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_TRUE(Active(Ui().joystickRotate.Get()));
    EXPECT_TRUE(Active(Ui().controlUnitBtn.Get()));
    EXPECT_TRUE(Active(Ui().returnToBasicCameraBtn.Get()));
    EXPECT_FALSE(battle->IsManualControl());
    Run(1.0f);
    EXPECT_TRUE(BottomShown(Ui().FocusPanel.Get()));
    EXPECT_TRUE(BottomHidden(Ui().ManualPanel.Get()));
    EXPECT_LT(Y(Ui().zoomParentButton.Get()), -300.0f) << "the zoom buttons slid away";
    EXPECT_LT(glm::distance(Rig()->WorldPosition(), unit.hip->Position()), 12.0f) << "the view came to the unit";

    TapUi(Ui().controlUnitBtn.Get());
    EXPECT_TRUE(battle->IsManualControl());
    EXPECT_TRUE(unit.IsManual);
    EXPECT_FALSE(unit.IsNavMesh);
    EXPECT_EQ(unit.ManualCam.Get(), Rig()) << "it walks relative to the view on screen";
    EXPECT_TRUE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_TRUE(Active(Ui().joystickRotate.Get()));
    EXPECT_FALSE(Active(Ui().controlUnitBtn.Get()));
    Run(1.0f);
    EXPECT_TRUE(BottomShown(Ui().ManualPanel.Get()));
    EXPECT_TRUE(BottomShown(Ui().FocusPanel.Get()));

    TapUi(Ui().returnToBasicCameraBtn.Get());
    EXPECT_EQ(battle->FocusedUnit(), nullptr);
    EXPECT_FALSE(battle->IsManualControl());
    EXPECT_FALSE(unit.IsManual);
    EXPECT_TRUE(unit.IsNavMesh);
    EXPECT_FALSE(Active(Rig()));
    EXPECT_EQ(Shown(), battle->Cameras().BattleViewCamera()) << "back to the battle view";
    EXPECT_EQ(battle->thirdPersonCamera->follow.Get(), nullptr);
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_FALSE(Cam().isPlanning);
    EXPECT_TRUE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_FALSE(Active(Ui().controlUnitBtn.Get()));
    EXPECT_FALSE(Active(Ui().returnToBasicCameraBtn.Get()));
    Run(1.0f);
    EXPECT_TRUE(BottomHidden(Ui().ManualPanel.Get()));
    EXPECT_TRUE(BottomHidden(Ui().FocusPanel.Get()));
    EXPECT_GT(Y(Ui().zoomParentButton.Get()), 0.0f) << "the zoom buttons are back";
}

// A new placement phase takes the view off the unit and glides home; the free camera waits
// for the glide, then plans again.
TEST_F(CameraModes, RestartLeavesTheFollowCameraAndPlansAfterTheGlideHome) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN});
    ASSERT_EQ(blue.size(), 1u);
    TapUi(blue[0]->manualBtn.Get());
    Run(1.0f);
    TapUi(Ui().controlUnitBtn.Get());
    ASSERT_TRUE(battle->IsManualControl());
    ASSERT_TRUE(Active(Rig()));

    battle->Restart();
    EXPECT_EQ(battle->FocusedUnit(), nullptr);
    EXPECT_FALSE(battle->IsManualControl());
    EXPECT_FALSE(Active(Rig()));
    EXPECT_FALSE(Cam().IsEnabled()) << "not while gliding home";
    Run(0.5f);
    EXPECT_FALSE(Cam().IsEnabled());
    Run(0.6f);
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_TRUE(Cam().isPlanning);
    EXPECT_LT(glm::distance(battle->cam->GetEntity().WorldPosition(), battle->camStart->WorldPosition()), 1e-3f);
    EXPECT_TRUE(Ui().contentTransform->Children().empty()) << "the unit list is emptied";

    // From the battle's free camera (the army placed again), the same.
    ASSERT_EQ(StartWith({}).size(), 1u);
    ASSERT_TRUE(Cam().IsEnabled());
    ASSERT_FALSE(Cam().isPlanning);
    battle->Restart();
    EXPECT_FALSE(Cam().IsEnabled()) << "not while gliding home";
    Run(1.1f);
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_TRUE(Cam().isPlanning);
}

TEST_F(CameraModes, TheControlButtonShowsOnlyForATypeThatCanBeSteered) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({PRIEST, SWORDSMAN});
    ASSERT_EQ(blue.size(), 2u);
    ASSERT_FALSE(blue[0]->canManual);
    ASSERT_TRUE(blue[1]->canManual);
    for (Movement* unit : blue) {
        SCOPED_TRACE(unit->GetEntity().Name());
        TapUi(unit->manualBtn.Get());
        EXPECT_EQ(battle->FocusedUnit(), unit);
        EXPECT_EQ(Active(Ui().controlUnitBtn.Get()), unit->canManual);
        EXPECT_TRUE(Active(Ui().returnToBasicCameraBtn.Get()));
    }
}

// Another unit's button while one is under control: the first plays on its own again, the
// second is only followed until the control button is pressed again.
TEST_F(CameraModes, FocusingAnotherUnitHandsTheControlledOneBack) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN, PEASANT});
    ASSERT_EQ(blue.size(), 2u);
    Movement& first = *blue[0];
    Movement& second = *blue[1];
    TapUi(first.manualBtn.Get());
    Run(1.0f);
    TapUi(Ui().controlUnitBtn.Get());
    ASSERT_TRUE(first.IsManual);

    TapUi(second.manualBtn.Get());
    EXPECT_EQ(battle->FocusedUnit(), &second);
    EXPECT_FALSE(first.IsManual);
    EXPECT_TRUE(first.IsNavMesh);
    EXPECT_FALSE(second.IsManual) << "followed, not controlled";
    EXPECT_TRUE(second.IsNavMesh);
    EXPECT_EQ(battle->thirdPersonCamera->follow.Get(), &second.hip->GetEntity());
    EXPECT_TRUE(Active(Ui().controlUnitBtn.Get()));
    EXPECT_FALSE(Active(Ui().joystickMoveGame.Get()));

    Run(1.0f);
    TapUi(Ui().controlUnitBtn.Get());
    EXPECT_TRUE(second.IsManual);
    EXPECT_FALSE(second.IsNavMesh);
    EXPECT_FALSE(first.IsManual);
}

// The followed unit's death greys its button, brings the free camera back, and its button no
// longer takes a tap; a death elsewhere greys only that unit's button.
TEST_F(CameraModes, DeathsGreyTheirButtonsAndTheFollowedOnesReturnsTheFreeCamera) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN, PEASANT, SWORDSMAN});
    ASSERT_EQ(blue.size(), 3u);
    Movement& followed = *blue[0];
    Movement& other = *blue[1];
    TapUi(followed.manualBtn.Get());
    Run(1.0f);
    TapUi(Ui().controlUnitBtn.Get());
    ASSERT_TRUE(battle->IsManualControl());

    other.DealDamage(100000.0f);
    ASSERT_TRUE(other.isDead);
    EXPECT_EQ(FrameImage(other)->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_FALSE(other.manualBtn->GetComponent<engine::ui::UiImage>()->catchesPointer);
    EXPECT_EQ(battle->FocusedUnit(), &followed) << "still following";
    EXPECT_TRUE(battle->IsManualControl());
    EXPECT_NE(FrameImage(followed)->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));

    followed.DealDamage(100000.0f);
    ASSERT_TRUE(followed.isDead);
    ASSERT_FALSE(battle->IsRoundFinished()) << "one blue unit still stands";
    EXPECT_EQ(FrameImage(followed)->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(battle->FocusedUnit(), nullptr);
    EXPECT_FALSE(battle->IsManualControl());
    EXPECT_FALSE(followed.IsManual);
    EXPECT_FALSE(Active(Rig()));
    EXPECT_TRUE(Cam().IsEnabled());
    EXPECT_TRUE(Active(Ui().joystickMoveGame.Get()));
    EXPECT_FALSE(Active(Ui().returnToBasicCameraBtn.Get()));

    Run(1.0f);
    TapUi(followed.manualBtn.Get());
    EXPECT_EQ(battle->FocusedUnit(), nullptr) << "a dead unit's button takes no tap";
    EXPECT_FALSE(Active(Rig()));
    TapUi(blue[2]->manualBtn.Get());
    EXPECT_EQ(battle->FocusedUnit(), blue[2]) << "a living one's still does";
}

// The attack button strikes with the focused unit only, and does nothing without one; under
// control the panel shows how far the weapon has cooled down.
TEST_F(CameraModes, TheAttackButtonStrikesWithTheFocusedUnitOnly) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN, PEASANT});
    ASSERT_EQ(blue.size(), 2u);
    for (Movement* unit : blue) {
        ASSERT_NE(unit->weaponScript.Get(), nullptr);
        WeaponOf(*unit).CanSwing = true;
    }
    battle->AttackWithControlUnit();
    world->RunFrame(FRAME);
    for (Movement* unit : blue) EXPECT_TRUE(WeaponOf(*unit).CanSwing) << "nobody struck";

    TapUi(blue[0]->manualBtn.Get());
    Run(1.0f);
    TapUi(Ui().controlUnitBtn.Get());
    Run(1.0f);
    const auto* attack = Ui().ManualPanel->FindInChildren<engine::ui::UiButton>();
    ASSERT_NE(attack, nullptr);
    TapUi(&attack->GetEntity());
    EXPECT_FALSE(WeaponOf(*blue[0]).CanSwing) << "the focused unit struck";
    EXPECT_TRUE(WeaponOf(*blue[1]).CanSwing);

    game::WeaponParent& weapon = WeaponOf(*blue[0]);
    weapon.CooldownDuration = 4.0f;
    weapon._currentCooldown = 1.0f;
    weapon.CanSwing = true;  // holds the count where it is
    world->RunFrame(FRAME);
    EXPECT_NEAR(Ui().cooldownImg->fillFraction, 1.0f - weapon._currentCooldown / 4.0f, 1e-4f);
    blue[0]->DealDamage(blue[0]->realHealth * 0.25f);
    world->RunFrame(FRAME);
    EXPECT_NEAR(Ui().healthImg->fillFraction, blue[0]->Health() / blue[0]->realHealth, 1e-4f);
    EXPECT_LT(Ui().healthImg->fillFraction, 0.9f);
}

// The rotate stick turns the follow camera about the unit, the way it points.
TEST_F(CameraModes, TheRotateStickOrbitsTheFollowCamera) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN});
    ASSERT_EQ(blue.size(), 1u);
    TapUi(blue[0]->manualBtn.Get());
    Run(1.0f);
    engine::render::FollowCameraRig& rig = *battle->thirdPersonCamera;
    const float before = rig.orbitDegrees;
    world->input.keysHeld = {"Right"};  // the rotate stick's keys are the arrows
    Run(0.5f);
    world->input.keysHeld.clear();
    // 115 degrees a second at the default setting; a right push lowers the rig's angle.
    EXPECT_NEAR(before - rig.orbitDegrees, 115.0f * 0.5f, 115.0f * 0.05f);
}

// The zoom buttons drive the free camera while held: press zooms, release stops.
TEST_F(CameraModes, AZoomButtonZoomsWhileHeld) {
    Open("arena1", Mode::Campaign, 0);
    StartWith({SWORDSMAN});
    const struct {
        engine::Entity* button;
        float increase;
    } cases[] = {{Ui().zoomInButton.Get(), 500.0f}, {Ui().zoomOutButton.Get(), -500.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->Name());
        world->input.pointer = *engine::ui::ScreenPointOf(*world, *c.button);
        world->input.primaryDown = true;
        world->input.primaryHeld = true;
        world->RunFrame(FRAME);
        Run(0.2f);
        EXPECT_FLOAT_EQ(Cam().ZoomIncrease(), c.increase);
        world->input.primaryHeld = false;
        world->input.primaryUp = true;
        world->RunFrame(FRAME);
        world->RunFrame(FRAME);
        EXPECT_FLOAT_EQ(Cam().ZoomIncrease(), 0.0f);
    }
}

// The wheel moves the battle's camera forward, except over the screen's panels.
TEST_F(CameraModes, TheWheelZoomsOverTheFieldOnly) {
    Open("arena1", Mode::Campaign, 0);
    StartWith({SWORDSMAN});
    engine::Entity& camera = battle->cam->GetEntity();
    const struct {
        const char* where;
        glm::vec2 pointer;
        float metres;  // forward, for two notches
    } cases[] = {{"over the field", {640.0f, 360.0f}, 3.0f},
                 {"over the unit list", *engine::ui::ScreenPointOf(*world, *Ui().topManual), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        world->input.pointer = c.pointer;
        world->RunFrame(FRAME);
        const glm::vec3 from = camera.WorldPosition();
        world->input.scroll = {0.0f, 2.0f};
        Run(0.1f);
        EXPECT_NEAR(glm::dot(camera.WorldPosition() - from, camera.Forward()), c.metres, 1e-3f);
    }
}

// Flown backwards out of the arena, the camera's body crosses the bounds and the camera is put
// back on its home mark at once.
TEST_F(CameraModes, TheCameraFlownOutOfTheArenaSnapsHome) {
    Open("arena1", Mode::Campaign, 0);
    StartWith({SWORDSMAN});
    battle->ReturnCamera();  // the flight starts from the home mark
    engine::Entity& camera = battle->cam->GetEntity();
    const glm::vec3 home = battle->camStart->WorldPosition();
    ASSERT_LT(glm::distance(camera.WorldPosition(), home), 1e-3f);
    Cam().ZoomOut();
    Cam().ZoomOut();  // 20 m/s backwards, out past the arena's west edge (x = -45)
    float farthest = 0.0f;
    bool cameHome = false;
    for (int frame = 0; frame < 150 && !cameHome; ++frame) {
        world->RunFrame(FRAME);
        const float away = glm::distance(camera.WorldPosition(), home);
        ASSERT_LT(camera.WorldPosition().x, -20.0f) << "it flies west";
        if (away < 1e-3f && farthest > 5.0f) cameHome = true;
        farthest = std::max(farthest, away);
    }
    Cam().StopZoom();
    EXPECT_TRUE(cameHome);
    EXPECT_GT(farthest, 20.0f) << "it flew past the bounds before coming back";
    EXPECT_LT(farthest, 30.0f) << "and came back as it crossed them";
    EXPECT_GT(std::abs(glm::dot(camera.WorldRotation(), battle->camStart->WorldRotation())), 0.99999f);
    world->RunFrame(FRAME);
    world->RunFrame(FRAME);
    EXPECT_LT(glm::distance(camera.WorldPosition(), home), 1e-3f) << "and stays once the zoom stops";
}

// Zoomed down into the field the camera's ball rests on the ground instead of passing below it;
// units it flies through neither stop nor turn it.
TEST_F(CameraModes, TheCameraStopsOnTheGroundAndFliesThroughUnits) {
    Open("arena1", Mode::Campaign, 0);
    const std::vector<Movement*> blue = StartWith({SWORDSMAN});
    ASSERT_EQ(blue.size(), 1u);
    engine::Entity& camera = battle->cam->GetEntity();
    Cam().ZoomIn();
    Cam().ZoomIn();  // 20 m/s along a view pitched 28 degrees down: the ground in about a second
    float lowest = camera.WorldPosition().y;
    for (int frame = 0; frame < 100; ++frame) {
        world->RunFrame(FRAME);
        lowest = std::min(lowest, camera.WorldPosition().y);
    }
    Cam().StopZoom();
    EXPECT_GT(lowest, 0.3f) << "above the ground's top (y = 0) by about its ball's radius";
    EXPECT_LT(camera.WorldPosition().y, 1.0f) << "it came down to the field";

    // Sent straight through a unit's hip, it flies on undeflected: units and cameras never touch.
    Movement& unit = *blue[0];
    unit.isStandby = true;  // it stands where it is
    Run(0.1f);
    const glm::vec3 hip = unit.hip->Position();
    const glm::vec3 start = hip - glm::vec3(4.0f, 0.0f, 0.0f);
    camera.SetWorldPose(start, engine::QuatFromEulerDegrees({0.0f, 90.0f, 0.0f}));
    Cam().SetEnabled(false);
    Cam().SetEnabled(true);  // reads the new heading
    Cam().ZoomIn();
    Run(0.6f);
    Cam().StopZoom();
    EXPECT_GT(camera.WorldPosition().x, hip.x + 1.0f) << "past the unit";
    EXPECT_NEAR(camera.WorldPosition().y, start.y, 0.05f);
    EXPECT_NEAR(camera.WorldPosition().z, start.z, 0.05f);
}

}  // namespace
}  // namespace battle_test
