// The transform half of Entity: local pose, the cached world pose and conversions between them.
#include "engine/scene/Entity.h"

#include "engine/scene/EulerAngles.h"

namespace engine {

namespace {
// Divides per axis and gives 0 where the divisor is 0: (6, 4, 5) by (2, 0, 1) is (3, 0, 5). A
// parent scaled to zero on one axis thus puts no infinity or NaN into a local pose.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

void Entity::MarkPoseDirty() {
    // A dirty entity always has dirty descendants (a descendant only cleans itself after its
    // ancestors), so the walk can stop at the first one already dirty.
    if (poseDirty) return;
    poseDirty = true;
    for (Entity* child : children) child->MarkPoseDirty();
}

// Unlike MarkPoseDirty, this visits the whole subtree without stopping at a dirty entity, so it
// does not depend on the flags being consistent after a relink.
void Entity::InvalidatePose() {
    poseDirty = true;
    for (Entity* child : children) child->InvalidatePose();
}

void Entity::UpdateWorldPose() const {
    if (!poseDirty) return;
    if (parent) {
        // Ancestors are refreshed first, so an entity is never marked clean under a dirty parent;
        // MarkPoseDirty relies on that.
        parent->UpdateWorldPose();
        worldScale = parent->worldScale * localScale;
        worldRotation = parent->worldRotation * localRotation;
        // Scale, rotate, then translate: with the parent at (10, 0, 0), scale 2 and yaw 90
        // degrees, local (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (10, 0, -2).
        worldPosition = parent->worldPosition + parent->worldRotation * (parent->worldScale * localPosition);
    } else {
        worldScale = localScale;
        worldRotation = localRotation;
        worldPosition = localPosition;
    }
    poseDirty = false;
}

void Entity::SetLocalPosition(const glm::vec3& value) {
    localPosition = value;
    MarkPoseDirty();
}

void Entity::SetLocalRotation(const glm::quat& value) {
    // Normalised so that rotations composed down the hierarchy stay close to unit length.
    localRotation = glm::normalize(value);
    MarkPoseDirty();
}

void Entity::SetLocalScale(const glm::vec3& value) {
    localScale = value;
    MarkPoseDirty();
}

glm::vec3 Entity::LocalEulerDegrees() const { return EulerDegreesFromQuat(localRotation); }
void Entity::SetLocalEulerDegrees(const glm::vec3& degrees) { SetLocalRotation(QuatFromEulerDegrees(degrees)); }

glm::vec3 Entity::WorldPosition() const {
    UpdateWorldPose();
    return worldPosition;
}

glm::quat Entity::WorldRotation() const {
    UpdateWorldPose();
    return worldRotation;
}

glm::vec3 Entity::WorldScale() const {
    UpdateWorldPose();
    return worldScale;
}

void Entity::SetWorldPosition(const glm::vec3& value) {
    // Undoes the parent's transform in reverse order: subtract its position, rotate back, divide
    // by its scale. For the parent in UpdateWorldPose's example, world (10, 0, -2) gives (0, 0,
    // -2), (2, 0, 0), then (1, 0, 0).
    if (parent)
        SetLocalPosition(SafeDivide(glm::inverse(parent->WorldRotation()) * (value - parent->WorldPosition()),
                                    parent->WorldScale()));
    else
        SetLocalPosition(value);
}

void Entity::SetWorldRotation(const glm::quat& value) {
    SetLocalRotation(parent ? glm::inverse(parent->WorldRotation()) * value : value);
}

void Entity::SetWorldPose(const glm::vec3& position, const glm::quat& rotation) {
    SetWorldRotation(rotation);
    SetWorldPosition(position);
}

void Entity::SetWorldPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    // Each conversion uses only the parent's world values, so the new scale and rotation do not
    // disturb the position set last.
    SetLocalScale(parent ? SafeDivide(scale, parent->WorldScale()) : scale);
    SetWorldPose(position, rotation);
}

glm::vec3 Entity::Forward() const { return WorldRotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Entity::Right() const { return WorldRotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Entity::Up() const { return WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::vec3 Entity::LocalToWorldPoint(const glm::vec3& local) const {
    UpdateWorldPose();
    return worldPosition + worldRotation * (worldScale * local);
}

glm::vec3 Entity::WorldToLocalPoint(const glm::vec3& world) const {
    UpdateWorldPose();
    return SafeDivide(glm::inverse(worldRotation) * (world - worldPosition), worldScale);
}

// Directions ignore position and scale, so their length is kept.
glm::vec3 Entity::LocalToWorldDirection(const glm::vec3& local) const { return WorldRotation() * local; }
glm::vec3 Entity::WorldToLocalDirection(const glm::vec3& world) const { return glm::inverse(WorldRotation()) * world; }

}  // namespace engine
