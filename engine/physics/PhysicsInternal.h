#pragma once

// Private to engine/physics: the Bullet objects behind the components.

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btPoolAllocator.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/DriveConstraint.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Contact.h"

namespace engine::physics_detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform PoseOf(const Entity& e) { return btTransform(ToBt(e.WorldRotation()), ToBt(e.WorldPosition())); }

struct BodyState;
struct ColliderState;
struct JointState;
struct PhysicsState;

// The user pointer of every collision object: a body, or a collider that stands alone.
struct ObjectOwner {
    BodyState* body = nullptr;
    ColliderState* collider = nullptr;
};

struct ColliderState {
    Collider* collider = nullptr;
    uint32_t id = 0;  // join order; orders contact events and query results
    PhysicsState* world = nullptr;
    BodyState* owner = nullptr;  // the body whose shape holds this collider
    bool needsResolve = true;    // owner to be found again before the next step
    bool removed = false;

    // Shape sizes after scaling (capsule: halfHeight of the cylinder part along `axis`).
    ColliderKind kind = ColliderKind::Box;
    btVector3 halfExtents{0, 0, 0};
    float radius = 0.0f, halfHeight = 0.0f;
    int axis = 1;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionShape> shape;
    btTransform local = btTransform::getIdentity();  // in the owner body's frame, or centre offset

    // Standing alone (static solid, trigger or mesh): its own collision object.
    std::unique_ptr<btCollisionObject> object;
    ObjectOwner tag;
    glm::vec3 lastPosition{0.0f};
    glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int layer = 0;

    btTransform WorldTransform() const;
};

struct BodyState {
    Body* body = nullptr;
    uint32_t id = 0;
    PhysicsState* world = nullptr;
    std::unique_ptr<btRigidBody> rigid;
    // On Bullet's list of the bodies it moves (it lists a body only if it had mass when added).
    bool onMovingList = false;
    std::unique_ptr<btCollisionShape> ownShape;  // a compound, or an empty shape
    btVector3 localInertia{0, 0, 0};
    std::vector<ColliderState*> colliders;  // solid colliders, in child order of the shape
    bool compound = false;
    bool shapeDirty = true;
    bool removed = false;
    int depth = 0;  // ancestors of the entity: poses are written parents first
    int layer = 0;
    int group = 0;
    ObjectOwner tag;
    // The entity's pose right after the last write, to notice moves by game code.
    glm::vec3 writtenPosition{0.0f};
    glm::quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<JointState*> joints;
    glm::vec3 velocityBeforeStep{0.0f};  // for the relative velocity of new contacts

    void ApplySettings();
    void ApplyMass();
};

struct JointState {
    DriveJoint* joint = nullptr;
    uint32_t id = 0;
    PhysicsState* world = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    // The constraint as its type: our own rows when the joint's motions allow (ball or free
    // linear axes, no angular limit in use), Bullet's six-degree-of-freedom one otherwise.
    DriveConstraint* drive = nullptr;
    btGeneric6DofSpring2Constraint* general = nullptr;
    BodyState* own = nullptr;
    BodyState* connected = nullptr;  // nullptr: the world
    bool hadBody = false;            // was made with a connected body
    bool dirty = true;
    bool removed = false;
    btTransform restA = btTransform::getIdentity();
    btTransform frameB = btTransform::getIdentity();
    glm::quat lastTarget{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat requestedTarget{1.0f, 0.0f, 0.0f, 0.0f};  // the component's target at the last update
    // What was last handed to the constraint, so that a step writes only what changed.
    struct Row {
        float low = 0.0f, high = -2.0f;  // never a valid pair: the first write always happens
        float erp = -1.0f, cfm = -1.0f;
    };
    Row rows[6];
    btQuaternion appliedLead{0, 0, 0, 0};  // rotation frame A was last turned by
    // The impulse each of the constraint's solver rows ended the last step with: the next
    // step starts from it (the rows keep their order while their number stays the same).
    static constexpr int MAX_WARM_ROWS = 12;
    float warmImpulse[MAX_WARM_ROWS] = {};
    int warmRows = 0;
};

// Keeps each unit's bodies apart and applies the layer matrix (installing a filter replaces
// Bullet's own group/mask test, so it is repeated here).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// With islands left unsplit Bullet hands the solver every manifold, triggers' included;
// this solver drops the ones that must not push.
// It also solves soft joint rows (a drive's lock with CFM) as a proper projected Gauss-Seidel
// step. Bullet's joint rows take the CFM as a fraction of the row's impulse, λ ← λ + rhs −
// cfm·λ − D·J·Δv, with D = 1 / (J·M⁻¹·Jᵀ) left without the CFM: that is over-relaxation by
// 1 + cfm, which converges only while cfm < 1 and blows up (to NaN within a few steps) for a
// weak drive, whose cfm = m / (h·(h·k + c)) is large. Dividing D, the right-hand side and
// the CFM of each such row by 1 + cfm gives the update (b − J·v − C·λ) / (J·M⁻¹·Jᵀ + C),
// C = cfm / D: the same solution, reached for any CFM ≥ 0 (contacts already work this way).
// Joint rows start each step from the impulse they ended the last one with (Bullet starts
// them from zero): a limb held against its weight needs the same impulse step after step, so
// the passes refine it instead of building it up again.
struct ResponseSolver final : btSequentialImpulseConstraintSolver {
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override;
    void convertJoints(btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info) override;
    // Keeps each joint row's impulse for the next step's start.
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;
    btAlignedObjectArray<btPersistentManifold*> kept;
    btAlignedObjectArray<btTypedConstraint*> keptJoints;
    btAlignedObjectArray<btCollisionObject*> keptBodies;
};

// A body the solver moves this step: awake and neither fixed, held nor kinematic.
inline bool Moving(const btCollisionObject* o) { return o->isActive() && !o->isStaticOrKinematicObject(); }

// Bullet's world with bounds that follow the bodies' poses: Bullet widens every moving body's
// bounds over the motion it predicts for the coming step, which in a crowd makes many
// overlapping pairs whose shapes are still apart when the narrow phase looks at them (it uses
// the poses at the start of the step). Only bodies with continuous collision keep the swept
// bounds, for the sweep that stops them at thin walls.
struct DynamicsWorld final : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
    // Bullet predicts every body's pose at the end of the step before the collision pass; in
    // a discrete step only the swept bounds and the sweep of continuous collision read that
    // prediction, so the other bodies only get their damping here.
    void predictUnconstraintMotion(btScalar timeStep) override;
    // Bullet lists a body among those it moves only if it had mass when it was added; a body
    // held since then is put on that list when it is let go (without leaving the world, so
    // its pairs and touches stay). Once per body: BodyState::onMovingList says whether it is.
    void KeepMoving(btRigidBody& body) { m_nonStaticRigidBodies.push_back(&body); }
};

// The dispatcher's call for each broadphase pair: only pairs that may touch reach the narrow
// phase.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// A pair of colliders touching after the last step.
struct TouchingPair {
    uint64_t key = 0;
    Ref<Collider> a, b;
    bool trigger = false;
};

// A pair of colliders the contact scan found close this step (the lower id first).
struct ContactCandidate {
    uint64_t key;
    ColliderState* a;
    ColliderState* b;
    const btPersistentManifold* manifold;
    bool aIsBody0;
    float distance;
};

// A contact step to deliver: its points are `pointCount` entries of the scan's point buffer.
struct ContactEvent {
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };
    Kind kind;
    Ref<Collider> a, b;
    uint32_t firstPoint, pointCount;  // normals toward A
    glm::vec3 velocityA{0.0f}, velocityB{0.0f};
};

// The contact scan's buffers, kept between steps so that it does not allocate.
struct ContactScratch {
    std::vector<ContactCandidate> candidates;
    std::vector<ContactEvent> exits, enters, stays;
    std::vector<ContactPoint> points;
    std::vector<TouchingPair> next;
    Contact contact;
    std::vector<Ref<Component>> receivers;
};

// Pool sizes of the collision configuration.
btDefaultCollisionConstructionInfo CollisionSetUp();

// One of the dispatcher's pools: Bullet's own pool first, then links added as the world needs
// them (PhysicsPools.cpp), so that a crowd's pairs never fall back to one heap block each.
class GrowingPool {
public:
    explicit GrowingPool(btPoolAllocator* first);
    ~GrowingPool();
    GrowingPool(const GrowingPool&) = delete;
    GrowingPool& operator=(const GrowingPool&) = delete;

    int Capacity() const;
    int Used() const;
    // Room for at least this many elements in all.
    void Reserve(int elements);
    // A link with a free element (a new one when all are full).
    btPoolAllocator* WithRoom();
    // The link an element came from; Bullet's own pool for one that no link holds.
    btPoolAllocator* Holding(void* element);

private:
    btPoolAllocator* first;
    std::vector<std::unique_ptr<btPoolAllocator>> links;
};

// Bullet's dispatcher drawing manifolds and collision algorithms from growing pools.
struct Dispatcher final : btCollisionDispatcher {
    explicit Dispatcher(btDefaultCollisionConfiguration& configuration);
    btPersistentManifold* getNewManifold(const btCollisionObject* body0, const btCollisionObject* body1) override;
    void releaseManifold(btPersistentManifold* manifold) override;
    void* allocateCollisionAlgorithm(int size) override;
    void freeCollisionAlgorithm(void* ptr) override;
    // Bullet's pass over every pair, with the memory of the pairs a few places ahead fetched
    // early (PhysicsPairs.cpp).
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;
    // Room for this many pairs with a manifold and an algorithm each.
    void Reserve(int pairs);

    GrowingPool manifolds, algorithms;
};

struct PhysicsState {
    PhysicsState(World& world, PhysicsWorld& owner);
    ~PhysicsState();

    World& world;
    PhysicsWorld& owner;
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{CollisionSetUp()};
    Dispatcher dispatcher{configuration};
    std::unique_ptr<btBroadphaseInterface> broadphase;
    ResponseSolver solver;
    std::unique_ptr<DynamicsWorld> dynamics;
    CollisionMatrix layers;
    uint32_t nextId = 1;

    std::vector<std::unique_ptr<BodyState>> bodies;  // join order
    std::vector<std::unique_ptr<ColliderState>> colliders;
    std::vector<std::unique_ptr<JointState>> joints;
    std::vector<BodyState*> writeOrder;  // parents before children
    bool topologyDirty = true;
    bool anyRemoved = false;
    // Something outside the solver changed Bullet's objects since the last step: a pose
    // written or teleported, a body, collider or joint added, rebuilt or removed.
    bool stirred = true;
    int movingBodies = 0;                // bodies the coming step moves (counted by ReadEntities)
    bool lastStepQuiet = false;          // the last step began with nothing moving and nothing stirred
    int touchingTriggers = 0;            // trigger pairs among `touching` (they get a stay every step)
    std::vector<TouchingPair> touching;  // sorted by key
    ContactScratch contactScratch;

    // Brings Bullet in line with the components: owners, shapes, new bodies and joints.
    void Sync();
    void ResolveOwner(ColliderState& c);
    void BuildColliderShape(ColliderState& c);
    void MakeStandalone(ColliderState& c);
    void DropStandalone(ColliderState& c);
    void BuildBody(BodyState& b);
    void RemoveRigid(BodyState& b);
    void AddRigid(BodyState& b);
    void BuildJoint(JointState& j);
    // Makes the joint's constraint (of the type its motions need) from its frames.
    void MakeConstraint(JointState& j);
    void DetachJoint(JointState& j);
    void UpdateJoint(JointState& j, float dt);
    // Entities moved by game code, kinematic bodies, moved static colliders, layer changes;
    // the pushes asked for since the last step.
    void ReadEntities();
    void WriteEntities();
    void DeliverContacts();

    // Still the same collider that made a pair (not disabled and enabled again since).
    static bool StillThere(const Ref<Collider>& ref, uint32_t id);
    // The collider behind a collision object (child index for a body's compound shape).
    ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) const;
    static const ObjectOwner* OwnerOf(const btCollisionObject* object) {
        return static_cast<const ObjectOwner*>(object->getUserPointer());
    }
};

// The point of the collider nearest `point` (the point itself when inside).
glm::vec3 ClosestPoint(const ColliderState& c, const glm::vec3& point);
// The body's group: the BodyGroup above the entity, or 0.
int GroupOf(const Entity& entity);

}  // namespace engine::physics_detail
