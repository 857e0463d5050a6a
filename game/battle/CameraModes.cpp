#include "game/battle/CameraModes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/scene/Entity.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "game/battle/BattleFraming.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/FreeCam.h"
#include "game/battle/PlacementInput.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/SoundNames.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitWeapon.h"

namespace game {

namespace {

engine::Entity* EntityOf(engine::Component* c) { return c ? &c->GetEntity() : nullptr; }

// The image of the first child's first child of a manual-control button: the unit's portrait.
engine::ui::UiImage* PortraitOf(engine::Entity& button) {
    if (button.Children().empty()) return nullptr;
    engine::Entity* frame = button.Children().front();
    if (frame->Children().empty()) return nullptr;
    return frame->Children().front()->GetComponent<engine::ui::UiImage>();
}

// The battle view keeps whole bodies in the picture: each unit counts as its hip with its feet
// below and its head above (metres).
constexpr float FEET_BELOW_HIP = 1.0f;
constexpr float HEAD_ABOVE_HIP = 0.9f;
// Its spring's stiffness (per second): critically damped, it settles in about two seconds and
// starts and stops without a jerk.
constexpr float VIEW_SPRING = 2.5f;
constexpr float VIEW_TURN_SMOOTHING = 0.35f;  // seconds to turn ~63 % of the way to its look
constexpr float LONGEST_VIEW_STEP = 0.1f;     // seconds; a long frame eases as if it were shorter
// Inside the arena's bounds (the box x -45..45, y -20..40, z -40..40), clear of them by more
// than the camera ball's radius: a camera framing units near an edge must not be sent home.
constexpr glm::vec3 VIEW_LOW{-43.0f, 1.0f, -38.0f};
constexpr glm::vec3 VIEW_HIGH{43.0f, 38.0f, 38.0f};

glm::quat BattleViewRotation() {
    return glm::angleAxis(glm::radians(CameraModes::BATTLE_VIEW_YAW), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(glm::radians(CameraModes::BATTLE_VIEW_PITCH), glm::vec3(1.0f, 0.0f, 0.0f));
}

// Hands a unit back to its own play: no more player steering, paths again.
void Release(Movement* unit) {
    if (!unit) return;
    unit->IsManual = false;
    unit->IsNavMesh = true;
}

}  // namespace

Movement* CameraModes::FocusedUnit() const { return focusedUnit.Get(); }

FreeCam* CameraModes::CameraScript() const { return cameraScript.Get(); }

const engine::render::Camera* CameraModes::BattleViewCamera() const { return viewCamera.Get(); }

void CameraModes::Prepare() {
    if (battle.cam) cameraScript = battle.cam->GetEntity().GetComponent<FreeCam>();
    BattleScreen::SetShown(EntityOf(battle.thirdPersonCamera.Get()), false);
    SetCameraEnabled(false, true);
    if (const Database* db = Database::Instance())
        rotateSensitivity = db->sensitivity * BattleSystem::MAX_ROTATE_SENSITIVITY + 25.0f;
    if (battle.cam && !viewCamera) {
        engine::Entity* view = battle.GetWorld().CreateEntity("BattleViewCamera");
        auto* lens = view->AddComponent<engine::render::Camera>();
        lens->verticalFov = battle.cam->verticalFov;
        lens->nearPlane = battle.cam->nearPlane;
        lens->farPlane = battle.cam->farPlane;
        view->SetActivated(false);
        viewCamera = lens;
    }
    // Restart sends the camera home; it starts a little behind its mark, so that glide shows.
    if (battle.cam && battle.camStart) {
        engine::Entity& camera = battle.cam->GetEntity();
        camera.SetWorldPose(battle.camStart->WorldPosition(), battle.camStart->WorldRotation());
        camera.SetWorldPosition(camera.WorldPosition() - camera.Forward() * 4.0f);
    }
}

void CameraModes::AddActions(ButtonActions& actions) {
    actions.Add("MoveCamera", battle, [this](int) { SetFreeLook(true); });
    actions.Add("ReturnToPlan", battle, [this](int) { SetFreeLook(false); });
    actions.Add("ControlUnit", battle, [this](int) { ControlUnit(); });
    actions.Add("ReturnToBasicCamera", battle, [this](int) { ReturnToBasicCamera(); });
    actions.Add("ShowBattleView", battle, [this](int) { ShowBattleView(); });
    actions.Add("AttackWithControlUnit", battle, [this](int) { AttackWithControlUnit(); });
    actions.Add("ZoomIn", battle, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->ZoomIn();
    });
    actions.Add("ZoomOut", battle, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->ZoomOut();
    });
    actions.Add("StopZoom", battle, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->StopZoom();
    });
}

void CameraModes::SendHome() {
    BattleScreen::SetShown(EntityOf(battle.thirdPersonCamera.Get()), false);
    // The free camera waits for the glide home; then it is the planning camera.
    SetCameraEnabled(false);
    if (!battle.cam || !battle.camStart) return;
    engine::Entity& camera = battle.cam->GetEntity();
    const engine::Entity& mark = *battle.camStart;
    engine::TweenSystem& tweens = engine::Tweens(battle.GetWorld());
    tweens.MoveWorld(camera, mark.WorldPosition(), 1.0f).SetEase(engine::EaseType::easeOutQuad);
    // The rotation tween works in world angles, so the mark's world rotation (not its local
    // angles, which differ below a turned parent).
    tweens.RotateTo(camera, engine::EulerDegreesFromQuat(mark.WorldRotation()), 1.0f)
        .SetEase(engine::EaseType::easeOutQuad)
        .SetCallbackOwner(battle)
        .SetOnComplete([this] { SetCameraEnabled(true, true); });
}

void CameraModes::ReturnCamera() {
    BattleScreen::SetShown(EntityOf(battle.thirdPersonCamera.Get()), false);
    if (battle.cam && battle.camStart)
        battle.cam->GetEntity().SetWorldPose(battle.camStart->WorldPosition(), battle.camStart->WorldRotation());
}

void CameraModes::SetFreeLook(bool on) {
    SetCameraEnabled(on);
    AudioManager::PlayNamed(sound::CLICK);
    BattleScreen& ui = battle.Screen();
    if (on) {
        ui.HideTop(ui.topParent.Get(), ui.animationDuration);
        ui.HideBottom(ui.botParent.Get(), ui.animationDuration);
    } else {
        ui.ShowTop(ui.topParent.Get(), ui.animationDuration);
        ui.ShowBottom(ui.botParent.Get(), ui.animationDuration);
    }
    BattleScreen::SetShown(ui.joystickMovePlan.Get(), on);
    BattleScreen::SetShown(ui.backtoPlan.Get(), on);
    ui.SlideBackToPlan(on, ui.animationDuration);
    battle.Placement().SetChecking(on);
}

void CameraModes::FocusUnit(Movement* unit) {
    if (!unit) return;
    BattleScreen& ui = battle.Screen();
    if (engine::render::FollowCameraRig* rig = battle.thirdPersonCamera.Get()) {
        engine::Entity& rigEntity = rig->GetEntity();
        if (const engine::Entity* shown = ShownView(); !rigEntity.IsActivated() && shown) {
            // Coming from the free camera or the battle view: the follow camera starts where the
            // player was looking from and glides to the unit, facing the same way.
            const engine::Entity& from = *shown;
            rigEntity.SetWorldPose(from.WorldPosition(), from.WorldRotation());
            const glm::vec3 ahead = from.Forward();
            if (std::abs(ahead.x) + std::abs(ahead.z) > 1e-4f)
                rig->orbitDegrees = glm::degrees(std::atan2(ahead.x, ahead.z));
        }
        rigEntity.SetActivated(true);
    }
    Release(focusedUnit.Get());
    focusedUnit = unit;
    HideBattleView();
    if (engine::render::FollowCameraRig* rig = battle.thirdPersonCamera.Get()) {
        engine::Entity* hip = EntityOf(unit->hip.Get());
        rig->follow = hip;
        rig->lookAt = hip;
        rig->orbitAxis = 0.0f;  // the frame step turns it by the rotate joystick
    }
    SetCameraEnabled(false);
    BattleScreen::SetShown(EntityOf(ui.joystickMoveGame.Get()), false);
    BattleScreen::SetShown(ui.controlUnitBtn.Get(), unit->canManual);
    BattleScreen::SetShown(ui.returnToBasicCameraBtn.Get(), true);
    ui.SlideZoom(false, ui.animationDuration);
    ui.HideBottom(ui.ManualPanel.Get(), ui.animationDuration * 0.5f);
    ui.ShowBottom(ui.FocusPanel.Get(), ui.animationDuration);
}

void CameraModes::ControlUnit() {
    isManual = true;
    BattleScreen& ui = battle.Screen();
    if (Movement* unit = focusedUnit.Get()) {
        // The unit walks relative to the view on screen: the follow camera's while it shows.
        engine::Entity* view = EntityOf(battle.thirdPersonCamera.Get());
        if (!view || !view->IsActiveInTree()) view = EntityOf(battle.cam.Get());
        unit->ManualCam = view;
        unit->IsManual = true;
        unit->IsNavMesh = false;
    }
    BattleScreen::SetShown(EntityOf(ui.joystickMoveGame.Get()), true);
    BattleScreen::SetShown(EntityOf(ui.joystickRotate.Get()), true);
    BattleScreen::SetShown(ui.controlUnitBtn.Get(), false);
    ui.ShowBottom(ui.ManualPanel.Get(), ui.animationDuration);
    ui.SlideZoom(false, ui.animationDuration);
}

void CameraModes::ReturnToBasicCamera() {
    // The battle view glides on from where the follow camera was looking.
    if (const engine::Entity* shown = ShownView()) EnterBattleView(*shown);
    isManual = false;
    Release(focusedUnit.Get());
    focusedUnit.Reset();
    BattleScreen& ui = battle.Screen();
    BattleScreen::SetShown(ui.controlUnitBtn.Get(), false);
    BattleScreen::SetShown(ui.returnToBasicCameraBtn.Get(), false);
    if (engine::render::FollowCameraRig* rig = battle.thirdPersonCamera.Get()) {
        rig->GetEntity().SetActivated(false);
        rig->follow.Reset();
        rig->lookAt.Reset();
    }
    SetCameraEnabled(true);
    BattleScreen::SetShown(EntityOf(ui.joystickMoveGame.Get()), true);
    BattleScreen::SetShown(EntityOf(ui.joystickRotate.Get()), true);
    ui.HideBottom(ui.ManualPanel.Get(), ui.animationDuration * 0.5f);
    ui.HideBottom(ui.FocusPanel.Get(), ui.animationDuration * 0.5f);
    ui.SlideZoom(true, ui.animationDuration);
}

void CameraModes::ShowBattleView() {
    if (!battle.IsFighting()) return;
    AudioManager::PlayNamed(sound::CLICK);
    if (focusedUnit) {
        ReturnToBasicCamera();
        return;
    }
    if (const engine::Entity* shown = ShownView()) EnterBattleView(*shown);
}

void CameraModes::Reset() {
    isManual = false;
    focusedUnit.Reset();
    fightSeen = false;
    HideBattleView();
}

const engine::Entity* CameraModes::ShownView() const {
    if (const engine::render::FollowCameraRig* rig = battle.thirdPersonCamera.Get();
        rig && rig->GetEntity().IsActiveInTree())
        return &rig->GetEntity();
    if (battleView && viewCamera) return &viewCamera->GetEntity();
    return EntityOf(battle.cam.Get());
}

void CameraModes::EnterBattleView(const engine::Entity& from) {
    // What was flown before does not count as leaving it.
    if (FreeCam* freeCam = CameraScript()) freeCam->TakeSteered();
    if (!viewCamera) return;
    engine::Entity& view = viewCamera->GetEntity();
    if (!battleView) {
        view.SetWorldPose(from.WorldPosition(), from.WorldRotation());
        viewVelocity = glm::vec3(0.0f);
    }
    battleView = true;
    view.SetActivated(true);
    // The free camera stays where it is, unseen: only the first running camera renders.
    if (battle.cam) battle.cam->SetEnabled(false);
}

void CameraModes::HideBattleView() {
    battleView = false;
    if (viewCamera) viewCamera->GetEntity().SetActivated(false);
    if (battle.cam) battle.cam->SetEnabled(true);
}

void CameraModes::LeaveBattleView() {
    if (!battleView) return;
    if (viewCamera && battle.cam) {
        const engine::Entity& view = viewCamera->GetEntity();
        engine::Entity& free = battle.cam->GetEntity();
        free.SetWorldPose(view.WorldPosition(), view.WorldRotation());
        // The free camera's turn starts from this look.
        if (FreeCam* freeCam = CameraScript()) freeCam->SetFromTransform(free);
    }
    HideBattleView();
}

void CameraModes::StepBattleView(float dt) {
    if (!viewCamera || dt <= 0.0f) return;
    std::vector<glm::vec3> points;
    for (const Army& army : battle.Armies())
        for (const engine::Ref<Movement>& unit : army.units) {
            if (!unit || !unit->IsAlive() || !unit->hip) continue;
            const glm::vec3 hip = unit->hip->Position();
            points.push_back(hip + glm::vec3(0.0f, HEAD_ABOVE_HIP, 0.0f));
            points.push_back({hip.x, std::max(hip.y - FEET_BELOW_HIP, 0.0f), hip.z});
        }
    if (points.empty()) return;
    const engine::render::Camera& camera = *viewCamera;
    const glm::vec2 screen = battle.GetWorld().input.screenSize;
    FramingLens lens;
    lens.tanHalfVertical = std::tan(glm::radians(camera.ClampedVerticalFov() * 0.5f));
    if (screen.y > 0.0f) lens.aspect = screen.x / screen.y;
    const glm::quat look = BattleViewRotation();
    const glm::vec3 goal = glm::clamp(FramePoints(points, look, lens), VIEW_LOW, VIEW_HIGH);

    engine::Entity& e = viewCamera->GetEntity();
    const glm::vec3 from = e.WorldPosition();
    viewVelocity += (VIEW_SPRING * VIEW_SPRING * (goal - from) - 2.0f * VIEW_SPRING * viewVelocity) * dt;
    const glm::vec3 position = from + viewVelocity * dt;
    const glm::quat rotation =
        glm::normalize(glm::slerp(e.WorldRotation(), look, engine::render::SmoothingFactor(VIEW_TURN_SMOOTHING, dt)));
    e.SetWorldPose(position, rotation);
}

void CameraModes::OnBattleFrame() {
    const engine::World& world = battle.GetWorld();
    if (!fightSeen) {
        fightSeen = true;
        if (const engine::Entity* shown = ShownView()) EnterBattleView(*shown);
    }
    if (world.input.KeyPressed("B")) ShowBattleView();
    if (battleView && !focusedUnit) {
        FreeCam* freeCam = CameraScript();
        if (freeCam && freeCam->IsEnabled() && freeCam->TakeSteered())
            LeaveBattleView();
        else
            StepBattleView(std::min(world.time.realDeltaTime, LONGEST_VIEW_STEP));
    }
    FollowFocusedUnit();
}

void CameraModes::AttackWithControlUnit() {
    if (Movement* unit = focusedUnit.Get()) unit->TryAttack();
}

void CameraModes::SetManualButtonDead(engine::Entity* button, Movement* unit) {
    if (button) {
        if (auto* image = button->GetComponent<engine::ui::UiImage>()) image->catchesPointer = false;
        if (!button->Children().empty())
            if (auto* frame = button->Children().front()->GetComponent<engine::ui::UiImage>()) {
                frame->color = {0.5f, 0.5f, 0.5f, 1.0f};
                frame->catchesPointer = false;
            }
    }
    if (unit && focusedUnit == unit) ReturnToBasicCamera();
}

engine::Entity* CameraModes::AddManualButton(Movement& unit) {
    BattleScreen& ui = battle.Screen();
    auto source = ui.buttonManual.Get();
    if (!source) return nullptr;
    engine::Entity* button = battle.GetWorld().Instantiate(*source, ui.contentTransform.Get());
    if (!button) return nullptr;
    if (engine::ui::UiImage* portrait = PortraitOf(*button); portrait && unit.currentUnitData)
        portrait->sprite = unit.currentUnitData->unitImage;
    auto* press = button->GetComponent<engine::ui::UiButton>();
    if (!press) return button;
    engine::Ref<Movement> target = &unit;
    // The button goes with the battle's list (every Restart empties it), and its event with it.
    battle.KeepSubscription(press->tapped.Subscribe([this, target] {
        if (target) FocusUnit(target.Get());
    }));
    return button;
}

void CameraModes::FollowFocusedUnit() {
    Movement* unit = focusedUnit.Get();
    if (!unit) return;
    const BattleScreen& ui = battle.Screen();
    const float dt = battle.GetWorld().time.deltaTime;
    if (engine::render::FollowCameraRig* rig = battle.thirdPersonCamera.Get(); rig && ui.joystickRotate) {
        // The rig's angle grows counter-clockwise seen from above: a push to the right lowers it,
        // so the view turns the way the stick points.
        rig->orbitDegrees -= ui.joystickRotate->Horizontal() * rotateSensitivity * dt;
    }
    if (ui.healthImg && unit->realHealth > 0.0f)
        ui.healthImg->fillFraction = std::clamp(unit->Health() / unit->realHealth, 0.0f, 1.0f);
    if (isManual && ui.cooldownImg)
        if (const UnitWeapon* weapon = unit->weaponScript.Get(); weapon && weapon->CooldownSeconds() > 0.0f)
            ui.cooldownImg->fillFraction =
                std::clamp(1.0f - weapon->SecondsSinceAttack() / weapon->CooldownSeconds(), 0.0f, 1.0f);
}

void CameraModes::SetCameraEnabled(bool enabled, std::optional<bool> planning) {
    FreeCam* freeCam = CameraScript();
    if (!freeCam) return;
    freeCam->SetEnabled(enabled);
    if (planning) freeCam->isPlanning = *planning;
}

}  // namespace game
