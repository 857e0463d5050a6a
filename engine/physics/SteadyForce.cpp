/*
 * Sums the world-axis force and the entity-axis force, turned by the world rotation, and applies
 * them while the body runs.
 */
#include "engine/physics/SteadyForce.h"

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"

namespace engine {

void SteadyForce::OnPhysicsStep() {
    Body* body = GetEntity().GetComponent<Body>();
    if (!body || !body->IsRunning()) return;
    body->ApplyForce(force + GetEntity().WorldRotation() * localForce);
    if (torque != glm::vec3(0.0f)) body->ApplyTorque(torque);
}

}  // namespace engine
