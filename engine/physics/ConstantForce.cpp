/*
 * Each physics step, pushes the entity's active Body with a world-space force plus one turned from
 * the entity's own axes, and any nonzero torque.
 */
#include "engine/physics/ConstantForce.h"

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"

namespace engine {

void ConstantForce::OnPhysicsStep() {
    Body* body = GetEntity().GetComponent<Body>();
    if (!body || !body->IsActiveAndEnabled()) return;
    body->AddForce(force + GetEntity().WorldRotation() * relativeForce);
    if (torque != glm::vec3(0.0f)) body->AddTorque(torque);
}

}  // namespace engine
