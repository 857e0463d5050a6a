#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Body;
class DriveJoint;
}  // namespace engine

namespace game {

// Walks a unit on its own, without the battle: toward `target`, or, when manual, along the
// raw input axes "Horizontal" (world X) and "Vertical" (world Z). While it walks it turns the
// hip to face the way it goes, pushes the hip that way and turns its animator's "Walk" flag on.
// The hip's rest pose is taken to face +X (units are placed unturned).
class CharacterWalker final : public engine::Component {
public:
    RAGTAG_COMPONENT(CharacterWalker)

    float speed = 5.0f;                            // N of push on the hip while walking
    engine::Ref<engine::DriveJoint> hipJoint;      // its target turns the unit
    engine::Ref<engine::Body> hip;                 // pushed, and where the way to the target starts
    engine::Ref<engine::Animator> targetAnimator;  // gets the "Walk" flag; none: no animation
    engine::Ref<engine::Entity> target;            // where to walk when not manual; none: stand
    bool IsManual = false;                         // walk by the input axes instead of to the target

    // The way it walks this frame: a horizontal unit vector, or zero while it stands.
    const glm::vec3& Direction() const { return direction; }
    bool IsWalking() const { return walk; }

    void OnFrame() override;
    // The push acts over every physics step, with the direction of the last frame.
    void OnPhysicsStep() override;

private:
    glm::vec3 WantedDirection() const;

    bool walk = false;
    glm::vec3 direction{0.0f};
};

}  // namespace game
