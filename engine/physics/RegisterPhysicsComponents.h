#pragma once

namespace engine {

class ComponentRegistry;

// Registers Body, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, ConstantForce,
// DriveJoint (with the JointDrive struct) and BodyGroup with their content fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
