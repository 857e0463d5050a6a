#include "game/battle/FreeCam.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiJoystick.h"
#include "game/core/Database.h"

namespace game {

namespace {

constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 PITCH_AXIS{1.0f, 0.0f, 0.0f};  // the camera's own +X: a positive turn looks down

// A joystick's reading; none (or an inactive one) reads as centred.
glm::vec2 Reading(const engine::Ref<engine::ui::UiJoystick>& stick) {
    return stick && stick->IsRunning() ? stick->Deflection() : glm::vec2(0.0f);
}

// An angle as reported in [0, 360).
float Positive(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// The direction that is to the right on the screen: the view puts the camera's +X on the left.
glm::vec3 ScreenRight(const engine::Entity& e) { return glm::normalize(glm::cross(e.Forward(), e.Up())); }

}  // namespace

void FreeCam::OnStart() {
    if (const Database* db = Database::Instance()) lookSensitivity = db->sensitivity * MAX_SENSITIVITY + 10.0f;
    rb = GetEntity().GetComponent<engine::Body>();
    currSpeed = originalSpeed;
}

void FreeCam::OnEnable() { SetFromTransform(GetEntity()); }

void FreeCam::OnDisable() {
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
    mouseLook = glm::vec2(0.0f);
    wheelNotches = 0.0f;
}

void FreeCam::SetFromTransform(const engine::Entity& t) {
    const glm::vec3 euler = engine::EulerDegreesFromQuat(t.WorldRotation());
    rotationX = Positive(euler.y);
    // An upward pitch reports as an angle past 270, so its negation clamps to -90.
    rotationY = std::clamp(-Positive(euler.x), -90.0f, 90.0f);
}

float FreeCam::TurnBlend(float lerpTime, float dt) {
    if (lerpTime <= 0.0f) return 1.0f;
    return std::clamp(1.0f - std::exp(LN_ONE_PERCENT / lerpTime * dt), 0.0f, 1.0f);
}

void FreeCam::OnFrame() {
    const engine::InputState& input = GetWorld().input;
    mouseHeld = input.secondaryHeld;
    if (mouseHeld) mouseLook += glm::vec2(input.Axis("Mouse X"), input.Axis("Mouse Y"));
    // The wheel over the screen's panels scrolls them (the unit list), not the camera.
    const auto* events = GetWorld().GetSystem<engine::ui::UiEventSystem>();
    if (!events || !events->IsPointerOverElement()) wheelNotches += input.scroll.y;
    // The battle's flight controls in use; the planning stick only slides the placement view.
    if (!isPlanning && !isFollowing) {
        const bool drags = mouseHeld && mouseLook != glm::vec2(0.0f);
        steered = steered || Reading(joystickMoveGame) != glm::vec2(0.0f) || Reading(joystickRotate).x != 0.0f ||
                  drags || wheelNotches != 0.0f || zoomIncrease != 0.0f;
    }
}

void FreeCam::OnPhysicsStep() {
    engine::Entity& e = GetEntity();
    const float dt = GetWorld().time.deltaTime;
    const glm::vec2 drag = mouseLook;
    const float notches = wheelNotches;
    mouseLook = glm::vec2(0.0f);
    wheelNotches = 0.0f;

    if (isFollowing) {
        if (target)
            e.SetWorldPosition(
                glm::mix(e.WorldPosition(), target->WorldPosition() + offset, std::clamp(smoothSpeed, 0.0f, 1.0f)));
        return;
    }

    if (!isPlanning) {
        // Only a sideways look (or a held right button) turns: a look straight up or down alone
        // leaves the camera as it is.
        const glm::vec2 stick = Reading(joystickRotate);
        if (stick.x != 0.0f || mouseHeld) {
            const glm::vec2 look = stick + drag;
            // Our yaw grows counter-clockwise seen from above, so a look to the right lowers it.
            const float goalX = rotationX - look.x * lookSensitivity * dt;
            const float goalY = rotationY + look.y * lookSensitivity * dt;
            const float p = TurnBlend(rotationLerpTime, dt);
            rotationX += (goalX - rotationX) * p;
            rotationY = std::clamp(rotationY + (goalY - rotationY) * p, -90.0f, 90.0f);
            // A positive pitch term looks up: a turn of its negation about the camera's +X.
            e.SetLocalRotation(glm::angleAxis(glm::radians(rotationX), WORLD_UP) *
                               glm::angleAxis(glm::radians(-rotationY), PITCH_AXIS));
        }
    }

    if (!rb) return;
    rb->SetVelocity(glm::vec3(0.0f));
    const glm::vec2 slide = Reading(isPlanning ? joystickMovePlan : joystickMoveGame);
    glm::vec3 velocity = e.Up() * slide.y * dt * currSpeed + ScreenRight(e) * slide.x * dt * currSpeed;
    if (!isPlanning) {
        velocity += e.Forward() * dt * zoomIncrease;
        // A wheel notch moves the camera `wheelStep` metres within this one step.
        if (dt > 0.0f) velocity += e.Forward() * (notches * wheelStep / dt);
    }
    rb->SetVelocity(velocity);
}

}  // namespace game
