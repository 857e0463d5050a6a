/*
 * Splits walking over two callbacks: OnFrame works out the direction, aims the hip joint and sets
 * the animator flag, and OnPhysicsStep pushes the hip with the stored result.
 */
#include "game/units/CharacterWalker.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/DriveJoint.h"
#include "engine/scene/World.h"
#include "game/units/Facing.h"

namespace game {

namespace {

constexpr float MIN_MOVE = 0.1f;  // a direction at least this long walks

}  // namespace

glm::vec3 CharacterWalker::WantedDirection() const {
    glm::vec3 d(0.0f);
    if (IsManual) {
        const engine::InputState& input = GetWorld().input;
        d = glm::vec3(input.Axis("Horizontal"), 0.0f, input.Axis("Vertical"));
    } else if (target && hip) {
        d = target->WorldPosition() - hip->Position();
        // Dropped before scaling to length 1, so a height difference does not weaken the
        // horizontal push.
        d.y = 0.0f;
    }
    return UnitOrZero(d);
}

void CharacterWalker::OnFrame() {
    direction = WantedDirection();
    const bool moving = glm::length(direction) >= MIN_MOVE;
    if (!moving) direction = glm::vec3(0.0f);
    // While standing, the joint keeps its last target, so the unit stays turned the way it last
    // walked.
    if (moving && hipJoint) hipJoint->driveTarget = FacingYaw(direction);
    walk = moving;
    if (targetAnimator) targetAnimator->SetFlag("Walk", moving);
}

void CharacterWalker::OnPhysicsStep() {
    if (walk && hip) hip->ApplyForce(direction * speed);
}

}  // namespace game
