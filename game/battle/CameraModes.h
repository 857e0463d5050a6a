#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"

namespace engine {
class Entity;
namespace render {
class Camera;
}  // namespace render
}  // namespace engine

namespace game {

class BattleSystem;
class ButtonActions;
class FreeCam;
class Movement;

// The battle's camera modes: free look while placing, the battle view (a camera framing the
// living units by itself), the free camera of the battle flown by the player, the follow camera
// on one blue unit and direct control of that unit, and the camera's way home. It owns which
// unit is focused, whether it is steered, and the battle view with its camera; the battle
// controller reaches it and forwards its operations to it. The other cameras are the
// controller's scene data.
//
// The battle view has a camera of its own, without a body: the free camera's body waits where
// it is while the view moves, so a fight nobody flies through plays exactly as it would under a
// camera left alone. The free camera takes the view's pose when the player takes over.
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
    // Leaves the follow camera (and control) for the battle view, which glides on from the
    // follow camera's pose.
    void ReturnToBasicCamera();
    // The battle-view button (and the B key): back to framing the fight from free flight or
    // from following a unit; nothing outside the fight.
    void ShowBattleView();
    // Hands the battle view's pose to the free camera, which the player flies from there.
    void LeaveBattleView();
    bool IsBattleView() const { return battleView; }
    // The battle view's camera (it renders while the battle view shows); none before Prepare.
    const engine::render::Camera* BattleViewCamera() const;
    void AttackWithControlUnit();
    // Greys out a dead blue unit's manual-control button; the camera leaves it if it was focused.
    void SetManualButtonDead(engine::Entity* button, Movement* unit);
    // A manual-control entry for a blue unit in the battle's list, showing its portrait; its
    // click focuses the unit. None without the button template.
    engine::Entity* AddManualButton(Movement& unit);
    // Each frame of the fight: the battle view from its first frame, the B key, the battle view
    // framing the living units until the player flies the camera; while a unit is focused the
    // rotate joystick orbits the follow camera, and the focus panel shows the unit's health and
    // attack readiness.
    void OnBattleFrame();
    void SetCameraEnabled(bool enabled, std::optional<bool> planning = std::nullopt);

    Movement* FocusedUnit() const;
    bool IsManualControl() const { return isManual; }
    FreeCam* CameraScript() const;
    // Forgets the focused unit (the round was decided).
    void DropFocus() { focusedUnit.Reset(); }
    // A new placement phase: no unit focused or steered, the free camera shows.
    void Reset();

    // The battle view's look: along the field toward the red side, pitched down (degrees).
    static constexpr float BATTLE_VIEW_YAW = 90.0f;
    static constexpr float BATTLE_VIEW_PITCH = 28.0f;

private:
    // Shows the battle view's camera, starting from `from`'s pose.
    void EnterBattleView(const engine::Entity& from);
    // Takes the battle view's camera away; the free camera shows again where it was.
    void HideBattleView();
    // The entity of the camera the screen shows now.
    const engine::Entity* ShownView() const;
    // One frame of the battle view: the goal that frames the living units, and the camera's
    // spring toward it over `dt` seconds.
    void StepBattleView(float dt);
    void FollowFocusedUnit();

    BattleSystem& battle;
    engine::Ref<FreeCam> cameraScript;
    bool isManual = false;
    engine::Ref<Movement> focusedUnit;
    float rotateSensitivity = 80.0f;  // degrees per second at a full push of the rotate stick
    bool battleView = false;          // the battle view frames the fight
    bool fightSeen = false;           // the fight's first frame has been seen (a new placement clears it)
    glm::vec3 viewVelocity{0.0f};     // the battle view's spring, metres per second
    engine::Ref<engine::render::Camera> viewCamera;  // made at Prepare, inactive until shown
};

}  // namespace game
