#include "game/battle/CameraModes.h"

#include <algorithm>
#include <cmath>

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

// Hands a unit back to its own play: no more player steering, paths again.
void Release(Movement* unit) {
    if (!unit) return;
    unit->IsManual = false;
    unit->IsNavMesh = true;
}

}  // namespace

Movement* CameraModes::FocusedUnit() const { return focusedUnit.Get(); }

FreeCam* CameraModes::CameraScript() const { return cameraScript.Get(); }

void CameraModes::Prepare() {
    if (battle.cam) cameraScript = battle.cam->GetEntity().GetComponent<FreeCam>();
    BattleScreen::SetShown(EntityOf(battle.thirdPersonCamera.Get()), false);
    SetCameraEnabled(false, true);
    if (const Database* db = Database::Instance())
        rotateSensitivity = db->sensitivity * BattleSystem::MAX_ROTATE_SENSITIVITY + 25.0f;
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
        if (!rigEntity.IsActivated() && battle.cam) {
            // Coming from the free camera: the follow camera starts where the player was
            // looking from and glides to the unit, facing the same way.
            const engine::Entity& from = battle.cam->GetEntity();
            rigEntity.SetWorldPose(from.WorldPosition(), from.WorldRotation());
            const glm::vec3 ahead = from.Forward();
            if (std::abs(ahead.x) + std::abs(ahead.z) > 1e-4f)
                rig->orbitDegrees = glm::degrees(std::atan2(ahead.x, ahead.z));
        }
        rigEntity.SetActivated(true);
    }
    Release(focusedUnit.Get());
    focusedUnit = unit;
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
