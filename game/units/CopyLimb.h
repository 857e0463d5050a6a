#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {
class DriveJoint;
}

namespace game {

// Makes a physical limb follow its animated twin: every physics step the drive joint on its
// own entity is aimed at the twin's turn away from the twin's start pose, so a limb whose
// twin is at its start pose holds its rest pose, and a twin turned relative to its parent
// turns the limb the same way relative to the body it is joined to.
class CopyLimb final : public engine::Component {
public:
    RAGTAG_COMPONENT(CopyLimb)

    engine::Ref<engine::Entity> targetLimb;  // the animated twin; none: the joint is left alone
    // The twin's local rotation when this started (its rest pose).
    glm::quat targetInitialRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The drive target that copies the twin now (identity while it is at its start pose).
    glm::quat copyRotation() const;

    void OnStart() override;
    void OnPhysicsStep() override;

private:
    // The joint frame in the own body's axes, kept with the axes it was made from: they are
    // authored and rarely change, and the frame is wanted every physics step.
    const glm::quat& Frame() const;

    engine::Ref<engine::DriveJoint> joint;
    mutable glm::quat frame{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 frameAxis{0.0f};
    mutable glm::vec3 frameUp{0.0f};
    mutable bool hasFrame = false;
};

}  // namespace game
