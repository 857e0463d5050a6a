#include "engine/physics/RegisterPhysicsComponents.h"

#include <array>
#include <string_view>

#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/SteadyForce.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

template <>
struct EnumNames<Axis> {
    // The array size is fixed at 3: a fourth name would not compile, but listing only two would
    // leave the third silently empty.
    static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
};
template <>
struct EnumNames<JointMotion> {
    static constexpr std::array<std::string_view, 3> names{"Locked", "Limited", "Free"};
};

namespace {

// Masses (kilograms) and collider extents (metres) past which the solver loses all precision.
constexpr double MIN_MASS = 0.001, MAX_MASS = 1e5;
constexpr double MAX_EXTENT = 1e4;

// The fields every collider shares.
template <class T>
FieldTable<T, ComponentType> ColliderFields(FieldTable<T, ComponentType> table) {
    glm::vec3 T::*centre = &Collider::centre;
    bool T::*overlapOnly = &Collider::overlapOnly;
    table.Field("centre", centre, InRange(-MAX_EXTENT, MAX_EXTENT)).Field("overlapOnly", overlapOnly);
    return table;
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Body>()
        .Field("mass", &Body::mass, InRange(MIN_MASS, MAX_MASS))
        .Field("linearDamping", &Body::linearDamping)
        .Field("angularDamping", &Body::angularDamping)
        .Field("affectedByGravity", &Body::affectedByGravity)
        .Field("kinematic", &Body::kinematic)
        .Field("continuousCollision", &Body::continuousCollision)
        .Field("lockPositionX", &Body::lockPositionX)
        .Field("lockPositionY", &Body::lockPositionY)
        .Field("lockPositionZ", &Body::lockPositionZ)
        .Field("lockRotationX", &Body::lockRotationX)
        .Field("lockRotationY", &Body::lockRotationY)
        .Field("lockRotationZ", &Body::lockRotationZ);

    ColliderFields(registry.Register<BoxCollider>()).Field("size", &BoxCollider::size, InRange(0, MAX_EXTENT));
    ColliderFields(registry.Register<SphereCollider>())
        .Field("radius", &SphereCollider::radius, InRange(0, MAX_EXTENT));
    ColliderFields(registry.Register<CapsuleCollider>())
        .Field("radius", &CapsuleCollider::radius, InRange(0, MAX_EXTENT))
        .Field("height", &CapsuleCollider::height, InRange(0, MAX_EXTENT))
        .Field("axis", &CapsuleCollider::axis);
    ColliderFields(registry.Register<MeshCollider>())
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);

    registry.Register<SteadyForce>()
        .Field("force", &SteadyForce::force)
        .Field("localForce", &SteadyForce::localForce)
        .Field("torque", &SteadyForce::torque);

    registry.RegisterStruct<AngularDrive>("AngularDrive")
        .Field("spring", &AngularDrive::spring)
        .Field("damper", &AngularDrive::damper)
        .Field("maxTorque", &AngularDrive::maxTorque);
    registry.Register<DriveJoint>()
        .Field("otherBody", &DriveJoint::otherBody)
        .Field("anchor", &DriveJoint::anchor)
        .Field("matchOtherAnchor", &DriveJoint::matchOtherAnchor)
        .Field("otherAnchor", &DriveJoint::otherAnchor)
        .Field("axis", &DriveJoint::axis)
        .Field("upAxis", &DriveJoint::upAxis)
        .Field("moveX", &DriveJoint::moveX)
        .Field("moveY", &DriveJoint::moveY)
        .Field("moveZ", &DriveJoint::moveZ)
        .Field("twistMotion", &DriveJoint::twistMotion)
        .Field("swingYMotion", &DriveJoint::swingYMotion)
        .Field("swingZMotion", &DriveJoint::swingZMotion)
        .Field("twistMin", &DriveJoint::twistMin)
        .Field("twistMax", &DriveJoint::twistMax)
        .Field("swingYLimit", &DriveJoint::swingYLimit)
        .Field("swingZLimit", &DriveJoint::swingZLimit)
        .Field("twistDrive", &DriveJoint::twistDrive)
        .Field("swingDrive", &DriveJoint::swingDrive)
        .Field("driveTarget", &DriveJoint::driveTarget);

    registry.Register<BodyGroup>();
}

}  // namespace engine
