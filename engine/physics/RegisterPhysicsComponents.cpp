#include "engine/physics/RegisterPhysicsComponents.h"

#include <array>
#include <string_view>

#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/DriveJoint.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

template <>
struct EnumNames<Axis> {
    static constexpr std::array<std::string_view, 3> names{"X", "Y", "Z"};
};
template <>
struct EnumNames<JointMotion> {
    static constexpr std::array<std::string_view, 3> names{"Locked", "Limited", "Free"};
};

namespace {

// The fields every collider shares.
template <class T>
FieldTable<T, ComponentType> ColliderFields(FieldTable<T, ComponentType> table) {
    glm::vec3 T::*centre = &Collider::centre;
    bool T::*isTrigger = &Collider::isTrigger;
    table.Field("centre", centre).Field("isTrigger", isTrigger);
    return table;
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<Body>()
        .Field("mass", &Body::mass)
        .Field("drag", &Body::drag)
        .Field("angularDrag", &Body::angularDrag)
        .Field("useGravity", &Body::useGravity)
        .Field("isKinematic", &Body::isKinematic)
        .Field("continuousCollision", &Body::continuousCollision)
        .Field("freezePositionX", &Body::freezePositionX)
        .Field("freezePositionY", &Body::freezePositionY)
        .Field("freezePositionZ", &Body::freezePositionZ)
        .Field("freezeRotationX", &Body::freezeRotationX)
        .Field("freezeRotationY", &Body::freezeRotationY)
        .Field("freezeRotationZ", &Body::freezeRotationZ);

    ColliderFields(registry.Register<BoxCollider>()).Field("size", &BoxCollider::size);
    ColliderFields(registry.Register<SphereCollider>()).Field("radius", &SphereCollider::radius);
    ColliderFields(registry.Register<CapsuleCollider>())
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("axis", &CapsuleCollider::axis);
    ColliderFields(registry.Register<MeshCollider>())
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);

    registry.Register<ConstantForce>()
        .Field("force", &ConstantForce::force)
        .Field("relativeForce", &ConstantForce::relativeForce)
        .Field("torque", &ConstantForce::torque);

    registry.RegisterStruct<JointDrive>("JointDrive")
        .Field("spring", &JointDrive::spring)
        .Field("damper", &JointDrive::damper)
        .Field("maximumForce", &JointDrive::maximumForce);
    registry.Register<DriveJoint>()
        .Field("connectedBody", &DriveJoint::connectedBody)
        .Field("anchor", &DriveJoint::anchor)
        .Field("autoConfigureConnectedAnchor", &DriveJoint::autoConfigureConnectedAnchor)
        .Field("connectedAnchor", &DriveJoint::connectedAnchor)
        .Field("axis", &DriveJoint::axis)
        .Field("secondaryAxis", &DriveJoint::secondaryAxis)
        .Field("xMotion", &DriveJoint::xMotion)
        .Field("yMotion", &DriveJoint::yMotion)
        .Field("zMotion", &DriveJoint::zMotion)
        .Field("angularXMotion", &DriveJoint::angularXMotion)
        .Field("angularYMotion", &DriveJoint::angularYMotion)
        .Field("angularZMotion", &DriveJoint::angularZMotion)
        .Field("lowAngularXLimit", &DriveJoint::lowAngularXLimit)
        .Field("highAngularXLimit", &DriveJoint::highAngularXLimit)
        .Field("angularYLimit", &DriveJoint::angularYLimit)
        .Field("angularZLimit", &DriveJoint::angularZLimit)
        .Field("angularXDrive", &DriveJoint::angularXDrive)
        .Field("angularYZDrive", &DriveJoint::angularYZDrive)
        .Field("targetRotation", &DriveJoint::targetRotation);

    registry.Register<BodyGroup>();
}

}  // namespace engine
