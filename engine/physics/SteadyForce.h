#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Pushes the body on its own entity every physics step.
class SteadyForce final : public Component {
public:
    RAGTAG_COMPONENT(SteadyForce)

    glm::vec3 force{0.0f};       // N, world axes
    glm::vec3 localForce{0.0f};  // N, the entity's axes
    glm::vec3 torque{0.0f};      // N·m, world axes

    void OnPhysicsStep() override;
};

}  // namespace engine
