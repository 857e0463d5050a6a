#pragma once

#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Body;
class Entity;
namespace ui {
class UiJoystick;
}
}  // namespace engine

namespace game {

// The battle camera's flight: while planning it slides up, down and sideways with the planning
// joystick; during the battle it slides with the game joystick, turns with the look joystick
// (or a drag with the right mouse button held) and moves forward or back while a zoom button
// is held (or the wheel turns); in following mode it glides after `target`. It moves the
// camera's body by velocity, rebuilt from the inputs every physics step, so the camera stops
// the moment the controls are let go. The battle controller switches it on and off and sets
// `isPlanning`.
class FreeCam : public engine::Component {
public:
    RAGTAG_COMPONENT(FreeCam)

    static constexpr float MAX_SENSITIVITY = 220.0f;
    // ln(0.01) in single precision: the turn covers 99 % of its way in `rotationLerpTime`.
    static constexpr float LN_ONE_PERCENT = -4.6051712f;

    float lookSensitivity = 110.0f;  // degrees per second at full look deflection
    float originalSpeed = 500.0f;    // sliding speed factor, and the step of each zoom press
    float rotationLerpTime = 0.01f;  // seconds the turn needs to cover 99 % of the way to its goal
    bool isPlanning = true;
    engine::Ref<engine::Entity> target;  // followed in following mode
    glm::vec3 offset{0.0f};              // position relative to `target` in following mode
    float smoothSpeed = 0.125f;          // share of the remaining way covered per step when following
    bool isFollowing = false;
    engine::Ref<engine::ui::UiJoystick> joystickMoveGame;
    engine::Ref<engine::ui::UiJoystick> joystickMovePlan;
    engine::Ref<engine::ui::UiJoystick> joystickRotate;
    float wheelStep = 1.5f;  // metres one wheel notch moves the camera forward during the battle

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    // Gathers the frame's mouse look and wheel for the next physics step.
    void OnFrame() override;
    void OnPhysicsStep() override;

    // Reads yaw and pitch from `t`'s orientation (pitch clamped to [-90, 90]).
    void SetFromTransform(const engine::Entity& t);
    void ZoomIn() { zoomIncrease += originalSpeed; }
    void ZoomOut() { zoomIncrease -= originalSpeed; }
    void StopZoom() { zoomIncrease = 0.0f; }

    // Whether the player has flown the battle's camera (a slide, a turn, a zoom or the wheel)
    // since the last call; the call forgets it.
    bool TakeSteered() { return std::exchange(steered, false); }

    // The share of the way to the turn's goal covered in one step of `dt` seconds, in [0, 1].
    static float TurnBlend(float lerpTime, float dt);

    // Read-outs for the screen and tests.
    float RotationX() const { return rotationX; }
    float RotationY() const { return rotationY; }
    float ZoomIncrease() const { return zoomIncrease; }

private:
    engine::Ref<engine::Body> rb;
    float currSpeed = 0.0f;
    float rotationX = 0.0f;  // yaw, degrees
    float rotationY = 0.0f;  // pitch term, degrees in [-90, 90]
    float zoomIncrease = 0.0f;
    glm::vec2 mouseLook{0.0f};  // mouse-axis units dragged with the right button since the last step
    bool mouseHeld = false;     // the right button was held in the last frame
    float wheelNotches = 0.0f;  // wheel turned since the last step (positive: forward)
    bool steered = false;       // flown by the player since TakeSteered last asked
};

}  // namespace game
