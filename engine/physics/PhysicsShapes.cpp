// Bullet shapes for colliders, and the shapes of bodies made from them.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {

// Turns collider and body components into Bullet shapes and rigid bodies, and pushes mass and
// motion settings into them. BuildBody drives the work: it rebuilds the collider shapes, joins
// them if needed, creates or reuses the rigid body, then runs ApplyMass, AddRigid and
// ApplySettings in that order. The sizes stored in each ColliderState while its shape is built are
// read again by ClosestPoint, so shape and sizes must change together.
float MaxOf(float a, float b) { return a > b ? a : b; }

}  // namespace

// World scale is folded into the sizes and offsets here, so the transforms used later hold
// rotation and position alone. Its absolute value is taken, so a mirrored entity gets the same
// sizes as an unmirrored one.
void PhysicsState::BuildColliderShape(ColliderState& c) {
    const Collider& collider = *c.collider;
    const glm::vec3 scale = glm::abs(collider.GetEntity().WorldScale());
    c.kind = collider.Kind();
    c.local = btTransform(btQuaternion::getIdentity(), ToBt(collider.centre * scale));
    c.mesh.reset();
    switch (c.kind) {
        case ColliderKind::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            // A size of 2 at scale 3 gives a half extent of 3. The floor of 0.001 keeps a flat or
            // zero-sized box from having no thickness.
            c.halfExtents = ToBt(glm::max(glm::abs(box.size) * scale * 0.5f, glm::vec3(0.001f)));
            c.shape = std::make_unique<btBoxShape>(c.halfExtents);
            break;
        }
        case ColliderKind::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 1)
            // becomes 1.
            c.radius = std::max(std::abs(sphere.radius) * MaxOf(MaxOf(scale.x, scale.y), scale.z), 0.001f);
            c.shape = std::make_unique<btSphereShape>(c.radius);
            break;
        }
        case ColliderKind::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            c.axis = int(capsule.axis);
            const float along = scale[c.axis];
            const float across = MaxOf(scale[(c.axis + 1) % 3], scale[(c.axis + 2) % 3]);
            c.radius = std::max(std::abs(capsule.radius) * across, 0.001f);
            // The collider's height includes both round caps, while Bullet wants the cylinder
            // between them. Height 2 and radius 0.5 give a half height of 0.5 and a cylinder of 1.
            // A height below twice the radius clamps to zero, leaving a sphere.
            c.halfHeight = std::max(std::abs(capsule.height) * along * 0.5f - c.radius, 0.0f);
            const float cylinder = 2.0f * c.halfHeight;
            if (c.axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(c.radius, cylinder);
            else if (c.axis == 1)
                c.shape = std::make_unique<btCapsuleShape>(c.radius, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShapeZ>(c.radius, cylinder);
            break;
        }
        case ColliderKind::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider);
            // The Bullet mesh shape refers to this triangle data without copying it, so the data
            // must live as long as the shape.
            c.mesh = std::make_unique<btTriangleMesh>();
            const int count = int(mesh.vertices.size());
            // Leftover indices that do not complete a triangle are ignored: 7 indices give 2
            // triangles.
            for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
                const int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
                if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
                c.mesh->addTriangle(ToBt(mesh.vertices[i0] * scale + collider.centre * scale),
                                    ToBt(mesh.vertices[i1] * scale + collider.centre * scale),
                                    ToBt(mesh.vertices[i2] * scale + collider.centre * scale));
            }
            // The centre offset is already baked into the vertices, so keeping it in the local
            // transform would apply it twice.
            c.local = btTransform::getIdentity();
            if (c.mesh->getNumTriangles() == 0) {
                // Nothing to collide with; an empty shape keeps the bookkeeping uniform.
                c.shape = std::make_unique<btEmptyShape>();
            } else {
                c.shape = std::make_unique<btBvhTriangleMeshShape>(c.mesh.get(), true);
            }
            break;
        }
    }
}

void PhysicsState::BuildBody(BodyState& b) {
    b.shapeDirty = false;
    Body& body = *b.body;
    Entity& entity = body.GetEntity();
    const btTransform pose = PoseOf(entity);
    for (ColliderState* c : b.colliders) BuildColliderShape(*c);

    btCollisionShape* shape = nullptr;
    b.compound = false;
    b.ownShape.reset();
    // A lone collider centred on the body's own entity needs no offset, so its shape serves the
    // body directly without a compound around it.
    const bool single = b.colliders.size() == 1 && &b.colliders[0]->collider->GetEntity() == &entity &&
                        b.colliders[0]->collider->centre == glm::vec3(0.0f);
    if (single) {
        b.colliders[0]->local = btTransform::getIdentity();
        shape = b.colliders[0]->shape.get();
    } else if (b.colliders.empty()) {
        b.ownShape = std::make_unique<btEmptyShape>();
        shape = b.ownShape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(b.colliders.size()));
        const btTransform inverse = pose.inverse();
        for (ColliderState* c : b.colliders) {
            // Converts the offset in the collider's entity to one in the body's frame: body at x
            // 5, collider entity at x 7 and centre offset 1, all unrotated, give 3. It reads the
            // local transform it overwrites, so BuildColliderShape must have reset that first or
            // the offsets would pile up.
            c->local = inverse * PoseOf(c->collider->GetEntity()) * c->local;
            // Children are added in list order, so a child's index equals its collider's place in
            // b.colliders.
            compound->addChildShape(c->local, c->shape.get());
        }
        shape = compound.get();
        b.ownShape = std::move(compound);
        b.compound = true;
    }

    int depth = 0;
    for (const Entity* e = entity.Parent(); e; e = e->Parent()) ++depth;
    b.depth = depth;
    b.layer = entity.Layer();
    b.group = GroupOf(entity);

    // The rigid body is created once and kept through later rebuilds, so its velocity carries on
    // and the component's velocities serve as starting values. The zero mass is a placeholder
    // until ApplyMass runs.
    if (!b.rigid) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
        info.m_startWorldTransform = pose;
        b.rigid = std::make_unique<btRigidBody>(info);
        b.tag = ObjectOwner{&b, nullptr};
        b.rigid->setUserPointer(&b.tag);
        b.rigid->setLinearVelocity(ToBt(body.velocity));
        b.rigid->setAngularVelocity(ToBt(body.angularVelocity));
        b.writtenPosition = entity.WorldPosition();
        b.writtenRotation = entity.WorldRotation();
    } else {
        // Leaving the world and being added again below gives the body a new broadphase proxy with
        // the current bounds and layer bits.
        RemoveRigid(b);
        b.rigid->setCollisionShape(shape);
    }
    b.rigid->setUserIndex(b.group);
    // Mass comes first because AddRigid checks whether the body is static. Settings come last
    // because Bullet's addRigidBody can set the world's gravity on the body, and ApplySettings
    // then has the final word.
    b.ApplyMass();
    AddRigid(b);
    b.ApplySettings();
}

// Does nothing for a body that is already in the world, so a repeated call does not add it twice
// or set the stirred flag.
void PhysicsState::AddRigid(BodyState& b) {
    if (!b.rigid || b.rigid->isInWorld()) return;
    dynamics->addRigidBody(b.rigid.get(), int(LayerBit(b.layer)), int(layers.Row(b.layer)));
    b.onMovingList = !b.rigid->isStaticObject();
    stirred = true;
}

void PhysicsState::RemoveRigid(BodyState& b) {
    if (!b.rigid || !b.rigid->isInWorld()) return;
    dynamics->removeRigidBody(b.rigid.get());
    b.onMovingList = false;
    stirred = true;
}

void BodyState::ApplyMass() {
    world->stirred = true;
    btCollisionShape* shape = rigid->getCollisionShape();
    // Bullet reads a mass of zero as immovable, so a body meant to move gets at least a tiny mass.
    const float m = std::max(body->mass, 1e-4f);
    if (colliders.empty()) {
        // No shape: a small solid ball's inertia keeps the body turnable.
        const float i = 0.4f * m * 0.1f * 0.1f;
        localInertia = btVector3(i, i, i);
    } else {
        shape->calculateLocalInertia(m, localInertia);
    }
    int flags = rigid->getCollisionFlags();
    if (body->kinematic) {
        rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside the solver, so it must not fall asleep.
        rigid->setActivationState(DISABLE_DEACTIVATION);
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
    } else if (body->held) {
        // Without mass Bullet treats the body as fixed (the solver never moves it, pairs with
        // other fixed things are not made); with simulation off nothing wakes it, and the
        // world skips it in every pass over moving bodies.
        rigid->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(0.0f, btVector3(0, 0, 0));
        rigid->setLinearVelocity(btVector3(0, 0, 0));
        rigid->setAngularVelocity(btVector3(0, 0, 0));
        rigid->clearForces();
        rigid->forceActivationState(DISABLE_SIMULATION);
    } else {
        // The flags are written before the mass because setMassProps updates the static bit, and
        // writing the earlier flags afterwards would undo that.
        rigid->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid->setMassProps(m, localInertia);
        // The plain setter refuses to leave the disabled states used by the two branches above, so
        // a body that was held or kinematic has to be forced awake.
        rigid->forceActivationState(ACTIVE_TAG);
        rigid->activate(true);
    }
    rigid->updateInertiaTensor();
}

void BodyState::ApplySettings() {
    const Body& b = *body;
    // Drag in 1/s is an exponential decay; Bullet's damping is the fraction lost per second.
    const auto damping = [](float perSecond) { return 1.0f - std::exp(-std::max(perSecond, 0.0f)); };
    rigid->setDamping(damping(b.linearDamping), damping(b.angularDamping));
    rigid->setLinearFactor(btVector3(b.lockPositionX ? 0 : 1, b.lockPositionY ? 0 : 1, b.lockPositionZ ? 0 : 1));
    rigid->setAngularFactor(btVector3(b.lockRotationX ? 0 : 1, b.lockRotationY ? 0 : 1, b.lockRotationZ ? 0 : 1));
    if (b.affectedByGravity) {
        rigid->setFlags(rigid->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(world->dynamics->getGravity());
    } else {
        // The flag keeps the world from handing its gravity to this body later, and the zero
        // vector removes what it already has. Both are needed.
        rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid->setGravity(btVector3(0, 0, 0));
    }
    // Sweeping starts once a step moves the body farther than its smallest half extent. A box of 1
    // by 0.2 by 1 gets a threshold of 0.1 and a swept sphere of 0.08, which fits inside its
    // thinnest side.
    if (b.continuousCollision && !colliders.empty()) {
        btVector3 low, high;
        rigid->getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
        const btVector3 half = (high - low) * 0.5f;
        const float smallest = std::min(half.x(), std::min(half.y(), half.z()));
        rigid->setCcdMotionThreshold(smallest);
        rigid->setCcdSweptSphereRadius(smallest * 0.8f);
    } else {
        // A threshold of zero turns continuous collision off in Bullet.
        rigid->setCcdMotionThreshold(0.0f);
        rigid->setCcdSweptSphereRadius(0.0f);
    }
}

// Takes and returns world positions but works in the shape's frame. A point inside the shape comes
// back unchanged, and SphereTouches relies on this to see a distance of zero.
glm::vec3 ClosestPoint(const ColliderState& c, const glm::vec3& point) {
    const btTransform world = c.WorldTransform();
    const glm::vec3 local = ToGlm(world.invXform(ToBt(point)));
    glm::vec3 nearest = local;
    switch (c.kind) {
        case ColliderKind::Box: {
            const glm::vec3 half = ToGlm(c.halfExtents);
            nearest = glm::clamp(local, -half, half);
            break;
        }
        case ColliderKind::Sphere:
            // The comparison also protects the normalize call: the radius is at least 0.001, so a
            // point at the centre never reaches it.
            if (glm::length(local) > c.radius) nearest = glm::normalize(local) * c.radius;
            break;
        case ColliderKind::Capsule: {
            glm::vec3 onAxis(0.0f);
            // Finds the nearest point on the core segment, then treats the rest as a sphere around
            // it. With half height and radius 0.5 along y, the point (2, 0.2, 0) gives (0, 0.2, 0)
            // on the axis and (0.5, 0.2, 0) on the surface.
            onAxis[c.axis] = std::clamp(local[c.axis], -c.halfHeight, c.halfHeight);
            const glm::vec3 away = local - onAxis;
            if (glm::length(away) > c.radius) nearest = onAxis + glm::normalize(away) * c.radius;
            break;
        }
        case ColliderKind::Mesh: {
            btVector3 low, high;
            c.shape->getAabb(btTransform::getIdentity(), low, high);
            // For a mesh this is the nearest point of its bounding box, not of its surface, so a
            // point in a hollow of the mesh counts as inside.
            nearest = glm::clamp(local, ToGlm(low), ToGlm(high));
            break;
        }
    }
    return ToGlm(world(ToBt(nearest)));
}

}  // namespace engine::physics_detail
