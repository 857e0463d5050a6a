#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "engine/physics/BodyGroup.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Log.h"

namespace engine {

using namespace physics_detail;

namespace physics_detail {

namespace {
constexpr int SOLVER_ITERATIONS = 4;
// The dispatcher's first pools of manifolds and collision algorithms (Bullet's default size,
// enough for a small world); the world reserves more as bodies join, and the pools grow by
// themselves past that (PhysicsPools.cpp), so no pair falls back to a heap block of its own.
constexpr int POOL_SIZE = 4096;
// Pairs reserved per body: a melee keeps about 1.7 manifolds per body at 400 ragdolls and 2.6
// at 800, where the crowd packs denser.
constexpr int PAIRS_PER_BODY = 3;
}  // namespace

btDefaultCollisionConstructionInfo CollisionSetUp() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = POOL_SIZE;
    info.m_defaultMaxCollisionAlgorithmPoolSize = POOL_SIZE;
    return info;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const auto* objA = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* objB = static_cast<const btCollisionObject*>(b->m_clientObject);
    const int groupA = objA->getUserIndex();
    if (groupA != 0 && groupA == objB->getUserIndex()) return false;
    // Two things that never move by themselves meet only when one of them is a trigger.
    const bool trigger =
        ((objA->getCollisionFlags() | objB->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    const auto dynamic = [](const btCollisionObject* o) {
        return !o->isStaticOrKinematicObject() && o->getInternalType() == btCollisionObject::CO_RIGID_BODY;
    };
    return trigger || dynamic(objA) || dynamic(objB);
}

btScalar ResponseSolver::solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                    int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                    const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                                    btDispatcher* dispatcher) {
    // With islands unsplit Bullet hands over sleeping and held bodies too: only what touches
    // a moving body is solved, so a settled crowd costs nothing here. (Bodies of one island
    // wake together before this, so a moving body never leans on a sleeping one.)
    kept.resize(0);
    for (int i = 0; i < numManifolds; ++i) {
        const btPersistentManifold* m = manifolds[i];
        if (m->getNumContacts() > 0 && (Moving(m->getBody0()) || Moving(m->getBody1())) &&
            dispatcher->needsResponse(m->getBody0(), m->getBody1()))
            kept.push_back(manifolds[i]);
    }
    keptJoints.resize(0);
    for (int i = 0; i < numConstraints; ++i)
        if (Moving(&constraints[i]->getRigidBodyA()) || Moving(&constraints[i]->getRigidBodyB()))
            keptJoints.push_back(constraints[i]);
    // Forces reach velocities in the solver too, so every moving body goes in; fixed and
    // resting ones become the solver's fixed body when a kept row names them.
    keptBodies.resize(0);
    for (int i = 0; i < numBodies; ++i)
        if (Moving(bodies[i]) || (bodies[i]->isKinematicObject() && bodies[i]->isActive()))
            keptBodies.push_back(bodies[i]);
    return btSequentialImpulseConstraintSolver::solveGroup(
        keptBodies.size() ? &keptBodies[0] : nullptr, keptBodies.size(), kept.size() ? &kept[0] : nullptr, kept.size(),
        keptJoints.size() ? &keptJoints[0] : nullptr, keptJoints.size(), info, debugDrawer, dispatcher);
}

void ResponseSolver::convertJoints(btTypedConstraint** constraints, int numConstraints,
                                   const btContactSolverInfo& info) {
    btSequentialImpulseConstraintSolver::convertJoints(constraints, numConstraints, info);
    // One pass over the rows: soft rows normalised, then every row warm-started with last
    // step's impulse, applied to both bodies the way a solver pass applies its change.
    int first = 0;
    for (int i = 0; i < numConstraints; ++i) {
        const int rows = m_tmpConstraintSizesPool[i].m_numConstraintRows;
        const auto* joint = static_cast<const JointState*>(constraints[i]->getUserConstraintPtr());
        const bool warm = joint && rows <= JointState::MAX_WARM_ROWS && joint->warmRows == rows;
        for (int r = 0; r < rows; ++r) {
            btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[first + r];
            if (row.m_cfm > btScalar(0)) {
                const btScalar scale = btScalar(1) / (btScalar(1) + row.m_cfm);
                row.m_jacDiagABInv *= scale;
                row.m_rhs *= scale;
                row.m_cfm *= scale;
            }
            if (!warm) continue;
            const btScalar impulse = btMin(btMax(btScalar(joint->warmImpulse[r]), row.m_lowerLimit), row.m_upperLimit);
            if (impulse == btScalar(0)) continue;
            row.m_appliedImpulse = impulse;
            btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
            btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
            a.internalApplyImpulse(row.m_contactNormal1 * a.internalGetInvMass(), row.m_angularComponentA, impulse);
            b.internalApplyImpulse(row.m_contactNormal2 * b.internalGetInvMass(), row.m_angularComponentB, impulse);
        }
        first += rows;
    }
}

btScalar ResponseSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                       const btContactSolverInfo& info) {
    const btTypedConstraint* current = nullptr;
    JointState* joint = nullptr;
    for (int i = 0; i < m_tmpSolverNonContactConstraintPool.size(); ++i) {
        const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[i];
        const auto* constraint = static_cast<const btTypedConstraint*>(row.m_originalContactPoint);
        if (constraint != current) {
            current = constraint;
            joint = static_cast<JointState*>(const_cast<btTypedConstraint*>(constraint)->getUserConstraintPtr());
            if (joint) joint->warmRows = 0;
        }
        if (!joint) continue;
        if (joint->warmRows < JointState::MAX_WARM_ROWS)
            joint->warmImpulse[joint->warmRows] = float(row.m_appliedImpulse);
        ++joint->warmRows;  // more rows than kept: never matches, so no warm start
    }
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject()) continue;
        body->applyDamping(timeStep);
        if (body->getCcdMotionThreshold() > 0.0f)
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::updateAabbs() {
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        if (object->getCcdMotionThreshold() > 0.0f || object->isStaticObject()) {
            updateSingleAabb(object);
            continue;
        }
        btVector3 low, high;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
        low -= threshold;
        high += threshold;
        // Bullet's own update also takes huge bounds of a body that flew off out of the pairs.
        if ((high - low).length2() >= btScalar(1e12)) {
            updateSingleAabb(object);
            continue;
        }
        m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), low, high, m_dispatcher1);
    }
}

// Broadphase: a dynamic bounding-volume tree. Sweep and prune sorts every body's bounds on
// all three axes, and in a crowd on flat ground the up axis makes that cost grow with the
// square of the crowd (every limb lies between 0 and 2 m). The tree keeps pairs of its
// widened bounds (about twice the pairs); a pair whose exact bounds are apart gets no narrow
// phase (NearCallback, PhysicsPairs.cpp).
PhysicsState::PhysicsState(World& world, PhysicsWorld& owner) : world(world), owner(owner) {
    broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(NearCallback);
    dynamics = std::make_unique<DynamicsWorld>(&dispatcher, broadphase.get(), &solver, &configuration);
    dynamics->setGravity(btVector3(0, PhysicsWorld::GRAVITY, 0));
    // Crowds of ragdolls form one big island; splitting it costs more than it saves.
    dynamics->getSimulationIslandManager()->setSplitIslands(false);
    dynamics->getSolverInfo().m_numIterations = SOLVER_ITERATIONS;
    // Static objects are moved only through ReadEntities, which updates their bounds itself.
    dynamics->setForceUpdateAllAabbs(false);
}

PhysicsState::~PhysicsState() {
    for (auto& j : joints)
        if (j->constraint) dynamics->removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->rigid) dynamics->removeRigidBody(b->rigid.get());
    for (auto& c : colliders)
        if (c->object) dynamics->removeCollisionObject(c->object.get());
    // Entries already removed belong to freed components.
    for (auto& j : joints)
        if (!j->removed) j->joint->state = nullptr;
    for (auto& b : bodies)
        if (!b->removed) b->body->state = nullptr;
    for (auto& c : colliders)
        if (!c->removed) c->collider->state = nullptr;
}

int GroupOf(const Entity& entity) {
    const BodyGroup* group = entity.FindInParents<BodyGroup>();
    return group ? group->Id() : 0;
}

btTransform ColliderState::WorldTransform() const {
    if (object) return object->getWorldTransform();
    if (owner && owner->rigid) return owner->rigid->getWorldTransform() * local;
    return PoseOf(collider->GetEntity()) * local;
}

void PhysicsState::Sync() {
    bool orderChanged = anyRemoved;
    if (anyRemoved) {
        std::erase_if(bodies, [](const auto& b) { return b->removed; });
        std::erase_if(colliders, [](const auto& c) { return c->removed; });
        std::erase_if(joints, [](const auto& j) { return j->removed; });
        anyRemoved = false;
        topologyDirty = true;
    }
    if (!topologyDirty) return;
    topologyDirty = false;
    stirred = true;
    for (auto& c : colliders)
        if (c->needsResolve) ResolveOwner(*c);
    for (auto& b : bodies)
        if (b->shapeDirty) {
            BuildBody(*b);
            orderChanged = true;
        }
    for (auto& c : colliders)
        if (!c->owner && !c->object) MakeStandalone(*c);
    for (auto& j : joints)
        if (j->dirty) BuildJoint(*j);
    dispatcher.Reserve(int(bodies.size()) * PAIRS_PER_BODY);
    if (orderChanged || writeOrder.size() != bodies.size()) {
        writeOrder.clear();
        for (auto& b : bodies) writeOrder.push_back(b.get());
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const BodyState* x, const BodyState* y) { return x->depth < y->depth; });
    }
}

void PhysicsState::ResolveOwner(ColliderState& c) {
    c.needsResolve = false;
    BodyState* found = nullptr;
    const bool canJoin = !c.collider->overlapOnly && c.kind != ColliderKind::Mesh;
    for (const Entity* e = &c.collider->GetEntity(); e && canJoin; e = e->Parent()) {
        if (Body* body = e->GetComponent<Body>(); body && body->state) {
            found = body->state;
            break;
        }
    }
    if (!canJoin && c.kind == ColliderKind::Mesh && c.collider->GetEntity().FindInParents<Body>() &&
        !c.collider->overlapOnly)
        Log::Warning(c.collider->GetEntity().Path() + ": a MeshCollider cannot move with a Body; it stays static");
    if (found == c.owner && (found || c.object)) return;
    if (c.owner) {
        std::erase(c.owner->colliders, &c);
        c.owner->shapeDirty = true;
        c.owner = nullptr;
    }
    DropStandalone(c);
    if (found) {
        c.owner = found;
        auto at = std::lower_bound(found->colliders.begin(), found->colliders.end(), &c,
                                   [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
        found->colliders.insert(at, &c);
        found->shapeDirty = true;
    }
}

void PhysicsState::MakeStandalone(ColliderState& c) {
    BuildColliderShape(c);
    const Entity& e = c.collider->GetEntity();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.object->setWorldTransform(PoseOf(e) * c.local);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (c.collider->overlapOnly) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    c.object->setCollisionFlags(flags);
    c.tag = ObjectOwner{nullptr, &c};
    c.object->setUserPointer(&c.tag);
    c.object->setUserIndex(GroupOf(e));
    c.layer = e.Layer();
    c.lastPosition = e.WorldPosition();
    c.lastRotation = e.WorldRotation();
    dynamics->addCollisionObject(c.object.get(), int(LayerBit(c.layer)), int(layers.Row(c.layer)));
    stirred = true;
    // Solid static objects sleep so the world never refreshes their bounds; triggers stay
    // awake so that they meet sleeping bodies too.
    if (!c.collider->overlapOnly) c.object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsState::DropStandalone(ColliderState& c) {
    if (!c.object) return;
    dynamics->removeCollisionObject(c.object.get());
    stirred = true;
    c.object.reset();
}

void PhysicsState::ReadEntities() {
    movingBodies = 0;
    for (BodyState* b : writeOrder) {
        if (!b->rigid) continue;
        Entity& e = b->body->GetEntity();
        if (e.Layer() != b->layer) {
            b->layer = e.Layer();
            RemoveRigid(*b);
            AddRigid(*b);
        }
        const glm::vec3 position = e.WorldPosition();
        const glm::quat rotation = e.WorldRotation();
        if (b->body->kinematic) {
            // Bullet turns the change of a kinematic body's pose into its velocity.
            b->rigid->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)));
        } else if (position != b->writtenPosition || rotation != b->writtenRotation) {
            const btTransform pose(ToBt(rotation), ToBt(position));
            b->rigid->setWorldTransform(pose);
            b->rigid->setInterpolationWorldTransform(pose);
            b->rigid->activate(true);
            // A held body stays out of the world's bounds update.
            if (!b->rigid->isActive() && b->rigid->isInWorld()) dynamics->updateSingleAabb(b->rigid.get());
            b->writtenPosition = position;
            b->writtenRotation = rotation;
            stirred = true;
        }
        // Pushes asked for since the last step (they wake the body), and the velocity the
        // contact events report; done here so each body is visited once per step.
        Body& body = *b->body;
        if (body.pendingForce != glm::vec3(0.0f) || body.pendingTorque != glm::vec3(0.0f)) {
            b->rigid->applyCentralForce(ToBt(body.pendingForce));
            b->rigid->applyTorque(ToBt(body.pendingTorque));
            b->rigid->activate();
            body.pendingForce = glm::vec3(0.0f);
            body.pendingTorque = glm::vec3(0.0f);
        }
        const bool moving = Moving(b->rigid.get());
        b->velocityBeforeStep = moving ? ToGlm(b->rigid->getLinearVelocity()) : glm::vec3(0.0f);
        // Kinematic bodies never sleep: a world with one is never quiet.
        if (moving || (b->rigid->isKinematicObject() && b->rigid->isActive())) ++movingBodies;
    }
    for (auto& c : colliders) {
        if (!c->object) continue;
        Entity& e = c->collider->GetEntity();
        if (e.Layer() != c->layer) {
            DropStandalone(*c);
            MakeStandalone(*c);
            continue;
        }
        const glm::vec3 position = e.WorldPosition();
        const glm::quat rotation = e.WorldRotation();
        if (position == c->lastPosition && rotation == c->lastRotation) continue;
        c->lastPosition = position;
        c->lastRotation = rotation;
        c->object->setWorldTransform(btTransform(ToBt(rotation), ToBt(position)) * c->local);
        dynamics->updateSingleAabb(c->object.get());
        stirred = true;
    }
}

void PhysicsState::WriteEntities() {
    bool wrote = false;
    for (BodyState* b : writeOrder) {
        if (!b->rigid || b->body->kinematic || !b->rigid->isActive()) continue;
        const btTransform& pose = b->rigid->getWorldTransform();
        b->body->GetEntity().SetWorldPose(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        wrote = true;
    }
    if (!wrote) return;
    // Read back after every write: a parent written after its child would move the child.
    for (BodyState* b : writeOrder) {
        if (!b->rigid || b->body->kinematic) continue;
        const Entity& e = b->body->GetEntity();
        b->writtenPosition = e.WorldPosition();
        b->writtenRotation = e.WorldRotation();
    }
}

}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(World& world) : state(std::make_unique<PhysicsState>(world, *this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::PhysicsStep(float dt) {
    const auto began = std::chrono::steady_clock::now();
    struct Clock {
        std::chrono::steady_clock::time_point began;
        double& seconds;
        ~Clock() { seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); }
    } clock{began, lastStepSeconds};
    PhysicsState& s = *state;
    s.Sync();
    s.ReadEntities();
    // A joint between bodies that rest (asleep or held) has nothing to update until its
    // target changes, which wakes them.
    for (auto& j : s.joints) {
        if (!j->constraint) continue;
        const bool resting = !Moving(j->own->rigid.get()) && (!j->connected || !Moving(j->connected->rigid.get()));
        if (resting && j->joint->driveTarget == j->requestedTarget) continue;
        if (resting) s.stirred = true;
        s.UpdateJoint(*j, dt);
    }
    // A world where nothing moves and nothing was changed since a step that already began
    // that way (so the narrow phase has seen every pose as it is) would step to the same
    // state: Bullet's passes over every object and pair are skipped. Only touching triggers
    // have something to report (their stays).
    const bool quiet = !s.stirred && s.movingBodies == 0;
    if (quiet && s.lastStepQuiet) {
        if (s.touchingTriggers > 0) s.DeliverContacts();
        return;
    }
    s.lastStepQuiet = quiet;
    s.stirred = false;
    // One internal step of exactly dt: the world clock already runs in fixed steps.
    s.dynamics->stepSimulation(dt, 0, dt);
    s.WriteEntities();
    s.DeliverContacts();
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(state->dynamics->getGravity()); }

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    state->dynamics->setGravity(ToBt(value));
    for (auto& b : state->bodies)
        if (b->rigid) b->ApplySettings();
}

const CollisionMatrix& PhysicsWorld::Layers() const { return state->layers; }

void PhysicsWorld::SetLayers(const CollisionMatrix& matrix) {
    state->layers = matrix;
    state->Sync();
    for (auto& b : state->bodies)
        if (b->rigid) {
            state->RemoveRigid(*b);
            state->AddRigid(*b);
        }
    for (auto& c : state->colliders)
        if (c->object) {
            state->DropStandalone(*c);
            state->MakeStandalone(*c);
        }
}

PhysicsWorld::Stats PhysicsWorld::GetStats() const {
    Stats stats;
    stats.bodies = int(state->bodies.size());
    stats.broadphasePairs = state->broadphase->getOverlappingPairCache()->getNumOverlappingPairs();
    stats.manifolds = state->dispatcher.getNumManifolds();
    stats.touchingPairs = int(state->touching.size());
    stats.lastStepSeconds = lastStepSeconds;
    for (const auto& b : state->bodies)
        if (b->rigid && !b->body->kinematic && !b->rigid->isActive()) ++stats.restingBodies;
    return stats;
}

void PhysicsWorld::Add(Body& body) {
    if (body.state) return;
    auto b = std::make_unique<BodyState>();
    b->body = &body;
    b->id = state->nextId++;
    b->world = state.get();
    body.state = b.get();
    state->bodies.push_back(std::move(b));
    state->topologyDirty = true;
    // Colliders below may move from standing alone (or another body) into this one.
    for (Collider* c : body.GetEntity().FindAllInChildren<Collider>())
        if (c->state) c->state->needsResolve = true;
    // Joints elsewhere that name this body are still waiting for it (a joint stays dirty until
    // both its bodies are in the world), so the topology pass this marks builds them too.
    for (DriveJoint* j : body.GetEntity().GetComponents<DriveJoint>())
        if (j->state) j->state->dirty = true;
}

void PhysicsWorld::Remove(Body& body) {
    BodyState* b = body.state;
    if (!b) return;
    if (b->rigid) {
        body.velocity = ToGlm(b->rigid->getLinearVelocity());
        body.angularVelocity = ToGlm(b->rigid->getAngularVelocity());
    }
    while (!b->joints.empty()) {
        JointState* j = b->joints.back();
        state->DetachJoint(*j);
        j->dirty = true;
    }
    for (ColliderState* c : b->colliders) {
        c->owner = nullptr;
        c->needsResolve = true;
    }
    b->colliders.clear();
    state->RemoveRigid(*b);
    b->rigid.reset();
    b->ownShape.reset();
    b->removed = true;
    body.state = nullptr;
    state->anyRemoved = true;
    state->topologyDirty = true;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.state) return;
    auto c = std::make_unique<ColliderState>();
    c->collider = &collider;
    c->id = state->nextId++;
    c->world = state.get();
    c->kind = collider.Kind();
    collider.state = c.get();
    state->colliders.push_back(std::move(c));
    state->topologyDirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
    ColliderState* c = collider.state;
    if (!c) return;
    if (c->owner) {
        std::erase(c->owner->colliders, c);
        c->owner->shapeDirty = true;
        c->owner = nullptr;
    }
    state->DropStandalone(*c);
    c->removed = true;
    collider.state = nullptr;
    state->anyRemoved = true;
    state->topologyDirty = true;
}

void PhysicsWorld::Add(DriveJoint& joint) {
    if (joint.state) return;
    auto j = std::make_unique<JointState>();
    j->joint = &joint;
    j->id = state->nextId++;
    j->world = state.get();
    joint.state = j.get();
    state->joints.push_back(std::move(j));
    state->topologyDirty = true;
}

void PhysicsWorld::Remove(DriveJoint& joint) {
    JointState* j = joint.state;
    if (!j) return;
    state->DetachJoint(*j);
    j->removed = true;
    joint.state = nullptr;
    state->anyRemoved = true;
    state->topologyDirty = true;
}

void PhysicsWorld::Changed(Collider& collider) {
    ColliderState* c = collider.state;
    if (!c) return;
    c->kind = collider.Kind();
    if (c->owner) c->owner->shapeDirty = true;
    state->DropStandalone(*c);
    c->needsResolve = true;
    if (c->owner) {
        std::erase(c->owner->colliders, c);
        c->owner = nullptr;
    }
    state->topologyDirty = true;
}

void PhysicsWorld::Changed(Body& body) {
    BodyState* b = body.state;
    if (!b || !b->rigid) return;
    state->RemoveRigid(*b);
    b->ApplyMass();
    state->AddRigid(*b);
    b->ApplySettings();
}

void PhysicsWorld::Changed(DriveJoint& joint) {
    if (!joint.state) return;
    state->DetachJoint(*joint.state);
    joint.state->dirty = true;
    state->topologyDirty = true;
}

PhysicsWorld& AddPhysics(World& world) {
    if (PhysicsWorld* existing = world.GetSystem<PhysicsWorld>()) return *existing;
    PhysicsWorld& physics = *world.AddSystem(std::make_unique<PhysicsWorld>(world));
    if (!world.ContentDir().empty())
        physics.SetLayers(CollisionMatrix::Load(world.ContentDir() / "physics" / "layers.json"));
    for (Body* b : world.FindAllActive<Body>()) physics.Add(*b);
    for (Collider* c : world.FindAllActive<Collider>()) physics.Add(*c);
    for (DriveJoint* j : world.FindAllActive<DriveJoint>()) physics.Add(*j);
    return physics;
}

PhysicsWorld* Physics(World& world) { return world.GetSystem<PhysicsWorld>(); }

}  // namespace engine
