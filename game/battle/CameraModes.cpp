// The battle's camera modes: free look while placing, the free camera of the battle, the
// follow camera on one blue unit and direct control of that unit; and the camera's return
// home when it flies out of the arena.

#include <algorithm>
#include <cmath>

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/FreeCam.h"
#include "game/battle/PlacementInput.h"
#include "game/presentation/AudioManager.h"
#include "game/units/Movement.h"
#include "game/weapons/WeaponParent.h"

namespace game {

namespace {

engine::Entity* EntityOf(engine::Component* c) { return c ? &c->GetEntity() : nullptr; }

// Hands a unit back to its own play: no more player steering, paths again.
void Release(Movement* unit) {
    if (!unit) return;
    unit->IsManual = false;
    unit->IsNavMesh = true;
}

// Free look while placing (on) or the placement bars (off); the camera stays where it is flown.
void SetFreeLook(BattleSystem& battle, bool on) {
    battle.SetCameraEnabled(on);
    AudioManager::PlayNamed("click");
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

}  // namespace

Movement* BattleSystem::FocusedUnit() const { return focusedUnit.Get(); }

void BattleSystem::AddCameraActions() {
    actions.Add("MoveCamera", *this, [this](int) { MoveCamera(); });
    actions.Add("ReturnToPlan", *this, [this](int) { ReturnToPlan(); });
    actions.Add("ControlUnit", *this, [this](int) { ControlUnit(); });
    actions.Add("ReturnToBasicCamera", *this, [this](int) { ReturnToBasicCamera(); });
    actions.Add("AttackWithControlUnit", *this, [this](int) { AttackWithControlUnit(); });
    actions.Add("ZoomIn", *this, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->ZoomIn();
    });
    actions.Add("ZoomOut", *this, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->ZoomOut();
    });
    actions.Add("StopZoom", *this, [this](int) {
        if (FreeCam* freeCam = CameraScript()) freeCam->StopZoom();
    });
}

void BattleSystem::ReturnCamera() {
    BattleScreen::SetShown(EntityOf(thirdPersonCamera.Get()), false);
    if (cam && camStart) cam->GetEntity().SetWorldPose(camStart->WorldPosition(), camStart->WorldRotation());
}

void BattleSystem::MoveCamera() { SetFreeLook(*this, true); }

void BattleSystem::ReturnToPlan() { SetFreeLook(*this, false); }

void BattleSystem::FocusUnit(Movement* unit) {
    if (!unit) return;
    BattleScreen& ui = Screen();
    if (engine::render::FollowCameraRig* rig = thirdPersonCamera.Get()) {
        engine::Entity& rigEntity = rig->GetEntity();
        if (!rigEntity.IsActivated() && cam) {
            // Coming from the free camera: the follow camera starts where the player was
            // looking from and glides to the unit, facing the same way.
            const engine::Entity& from = cam->GetEntity();
            rigEntity.SetWorldPose(from.WorldPosition(), from.WorldRotation());
            const glm::vec3 ahead = from.Forward();
            if (std::abs(ahead.x) + std::abs(ahead.z) > 1e-4f)
                rig->orbitDegrees = glm::degrees(std::atan2(ahead.x, ahead.z));
        }
        rigEntity.SetActivated(true);
    }
    Release(focusedUnit.Get());
    focusedUnit = unit;
    if (engine::render::FollowCameraRig* rig = thirdPersonCamera.Get()) {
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

void BattleSystem::ControlUnit() {
    isManual = true;
    BattleScreen& ui = Screen();
    if (Movement* unit = focusedUnit.Get()) {
        // The unit walks relative to the view on screen: the follow camera's while it shows.
        engine::Entity* view = EntityOf(thirdPersonCamera.Get());
        if (!view || !view->IsActiveInTree()) view = EntityOf(cam.Get());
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

void BattleSystem::ReturnToBasicCamera() {
    isManual = false;
    Release(focusedUnit.Get());
    focusedUnit.Reset();
    BattleScreen& ui = Screen();
    BattleScreen::SetShown(ui.controlUnitBtn.Get(), false);
    BattleScreen::SetShown(ui.returnToBasicCameraBtn.Get(), false);
    if (engine::render::FollowCameraRig* rig = thirdPersonCamera.Get()) {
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

void BattleSystem::AttackWithControlUnit() {
    if (Movement* unit = focusedUnit.Get()) unit->TryAttack();
}

void BattleSystem::SetManualButtonDead(engine::Entity* button, Movement* unit) {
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

void BattleSystem::WireFocusButton(engine::Entity* button, Movement& unit) {
    if (!button) return;
    auto* press = button->GetComponent<engine::ui::UiButton>();
    if (!press) return;
    engine::Ref<Movement> target = &unit;
    // The button goes with the battle's list (every Restart empties it), and its event with it.
    KeepSubscription(press->tapped.Subscribe([this, target] {
        if (target) FocusUnit(target.Get());
    }));
}

void BattleSystem::FollowFocusedUnit() {
    Movement* unit = focusedUnit.Get();
    if (!unit) return;
    const BattleScreen& ui = Screen();
    const float dt = GetWorld().time.deltaTime;
    if (engine::render::FollowCameraRig* rig = thirdPersonCamera.Get(); rig && ui.joystickRotate) {
        // The rig's angle grows counter-clockwise seen from above: a push to the right lowers it,
        // so the view turns the way the stick points.
        rig->orbitDegrees -= ui.joystickRotate->Horizontal() * rotateSensitivity * dt;
    }
    if (ui.healthImg && unit->realHealth > 0.0f)
        ui.healthImg->fillFraction = std::clamp(unit->Health() / unit->realHealth, 0.0f, 1.0f);
    if (isManual && ui.cooldownImg)
        if (const WeaponParent* weapon = unit->weaponScript.Get(); weapon && weapon->CooldownDuration > 0.0f)
            ui.cooldownImg->fillFraction =
                std::clamp(1.0f - weapon->_currentCooldown / weapon->CooldownDuration, 0.0f, 1.0f);
}

void BattleSystem::SetCameraEnabled(bool enabled, std::optional<bool> planning) {
    FreeCam* freeCam = CameraScript();
    if (!freeCam) return;
    freeCam->SetEnabled(enabled);
    if (planning) freeCam->isPlanning = *planning;
}

}  // namespace game
