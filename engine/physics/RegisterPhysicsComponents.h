#pragma once

namespace engine {

class ComponentRegistry;

// Registers Body, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, SteadyForce,
// DriveJoint (with the AngularDrive struct) and BodyGroup with their content fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
