#pragma once

#include <optional>

#include "engine/scene/Ref.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class BattleSystem;
class ButtonActions;
class FreeCam;
class Movement;

// The battle's camera modes: free look while placing, the free camera of the battle, the
// follow camera on one blue unit and direct control of that unit, and the camera's way home.
// It owns which unit is focused and whether it is steered; the battle controller reaches it
// and forwards its operations to it. The cameras themselves are the controller's scene data.
class CameraModes {
public:
    explicit CameraModes(BattleSystem& battle) : battle(battle) {}
    CameraModes(const CameraModes&) = delete;
    CameraModes& operator=(const CameraModes&) = delete;

    // At the battle's start: finds the free camera, hides the follow camera, reads the rotate
    // sensitivity and puts the camera a little behind its home mark, so its first glide shows.
    void Prepare();
    // The camera buttons' actions, owned by `actions`' owner.
    void AddActions(ButtonActions& actions);

    // Glides the camera to its home mark; the free camera waits for it, then plans.
    void SendHome();
    // Puts the camera on its home mark at once (it flew out of the arena).
    void ReturnCamera();
    // Free look while placing (on) or the placement bars (off); the camera stays where it is flown.
    void SetFreeLook(bool on);
    void FocusUnit(Movement* unit);
    void ControlUnit();
    void ReturnToBasicCamera();
    void AttackWithControlUnit();
    // Greys out a dead blue unit's manual-control button; the camera leaves it if it was focused.
    void SetManualButtonDead(engine::Entity* button, Movement* unit);
    // A manual-control entry for a blue unit in the battle's list, showing its portrait; its
    // click focuses the unit. None without the button template.
    engine::Entity* AddManualButton(Movement& unit);
    // Each frame of the battle while a unit is focused: the rotate joystick orbits the follow
    // camera, and the focus panel shows the unit's health and attack readiness.
    void FollowFocusedUnit();
    void SetCameraEnabled(bool enabled, std::optional<bool> planning = std::nullopt);

    Movement* FocusedUnit() const;
    bool IsManualControl() const { return isManual; }
    FreeCam* CameraScript() const;
    // Forgets the focused unit (the round was decided).
    void DropFocus() { focusedUnit.Reset(); }
    // A new placement phase: no unit focused or steered.
    void Reset() {
        isManual = false;
        focusedUnit.Reset();
    }

private:
    BattleSystem& battle;
    engine::Ref<FreeCam> cameraScript;
    bool isManual = false;
    engine::Ref<Movement> focusedUnit;
    float rotateSensitivity = 80.0f;  // degrees per second at a full push of the rotate stick
};

}  // namespace game
