// Ray casts and overlap queries. Overlaps gather candidates from the broadphase and test
// each collider exactly: closed forms for a sphere against spheres, capsules and boxes,
// GJK for boxes and triangles.

#include <algorithm>

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

// Answers ray casts and overlap questions against the simulated world, returning components
// instead of Bullet objects. Both paths call Sync before they read Bullet's world, and both use
// Wanted to filter by layer and trigger flag. A ray goes through Bullet's ray test and its hit is
// mapped back to one collider. An overlap passes from bounds to objects, from objects to
// colliders, and then through an exact test handed in as a callable. Mesh colliders take a
// separate route, triangle by triangle.
constexpr float LONGEST_RAY = 100000.0f;  // metres

// The layer test reads the group bits stored in the broadphase proxy, not the object's collision
// mask, so which layers collide with each other has no influence on queries. An object without a
// proxy is not in the world and is refused. Triggers are recognised by their lack of contact
// response.
bool Wanted(const btCollisionObject& object, LayerMask layers, bool hitTriggers) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy || !(LayerMask(proxy->m_collisionFilterGroup) & layers)) return false;
    return hitTriggers || !(object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, LayerMask layers, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layers(layers), hitTriggers(hitTriggers) {}
    // Replaces the base class's group and mask test entirely, so the filter fields of the base
    // callback have no effect here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Wanted(*static_cast<const btCollisionObject*>(proxy->m_clientObject), layers, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // Bullet passes the number of a compound's child in the triangle index field; a lone
        // convex shape has no local info and gives -1. RayCast hands the number to ColliderOf to
        // pick the collider.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    LayerMask layers;
    bool hitTriggers;
    int childIndex = -1;
};

struct Gather final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing is filtered at this stage: Overlap applies Wanted once the broadphase walk is
        // over.
        found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<const btCollisionObject*> found;
};

// The colliders an object stands for.
void CollidersOf(const btCollisionObject* object, std::vector<ColliderState*>& out) {
    const ObjectOwner* owner = PhysicsState::OwnerOf(object);
    if (!owner) return;
    if (owner->collider) out.push_back(owner->collider);
    // A body contributes its whole collider list, including colliders far from the query, so the
    // exact test afterwards is what decides.
    if (owner->body) out.insert(out.end(), owner->body->colliders.begin(), owner->body->colliders.end());
}

// The penetration solver lets overlapping shapes report a negative distance. Two unit half-extent
// boxes with centres 1.9 apart along x give about -0.1 and touch; at 2.1 they give about 0.1 and
// do not. A distance of exactly zero counts as touching.
bool GjkTouches(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(&a, &b, &simplex, &depth);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result.m_hasResult && result.m_distance <= 0.0f;
}

// Any triangle of a mesh collider within the query's bounds touches the query shape.
struct TriangleTest final : btTriangleCallback {
    TriangleTest(const btConvexShape& query, const btTransform& queryPose, const btTransform& meshPose)
        : query(query), queryPose(queryPose), meshPose(meshPose) {}
    void processTriangle(btVector3* triangle, int, int) override {
        // The triangle walk cannot be stopped from a callback, so after the first hit the
        // remaining triangles are skipped cheaply.
        if (hit) return;
        btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
        // Bullet gives convex shapes a default margin of 0.04, which would make a triangle touch
        // things slightly away from its surface.
        shape.setMargin(0.0f);
        hit = GjkTouches(query, queryPose, shape, meshPose);
    }
    // Held by reference, so the query shape must outlive the test; MeshTouches keeps both within
    // one call.
    const btConvexShape& query;
    btTransform queryPose, meshPose;
    bool hit = false;
};

bool MeshTouches(const ColliderState& c, const btConvexShape& query, const btTransform& queryPose) {
    // An empty mesh has a btEmptyShape, which is also concave but yields no triangles, so it
    // passes the cast and reports no touch.
    const auto* mesh = dynamic_cast<const btConcaveShape*>(c.shape.get());
    if (!mesh) return false;
    const btTransform meshPose = c.WorldTransform();
    btVector3 low, high;
    // The bounds are taken in the mesh's own frame because the triangles are stored and searched
    // there.
    query.getAabb(meshPose.inverse() * queryPose, low, high);
    TriangleTest test(query, queryPose, meshPose);
    mesh->processAllTriangles(&test, low, high);
    return test.hit;
}

bool SphereTouches(const ColliderState& c, const glm::vec3& centre, float radius) {
    // ClosestPoint knows just the bounding box of a mesh, which is too coarse for this test, so
    // meshes go to their triangles.
    if (c.kind == ColliderKind::Mesh) {
        btSphereShape sphere(radius);
        return MeshTouches(c, sphere, btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    }
    // ClosestPoint returns the centre itself when it lies inside the collider, so the distance is
    // zero and full containment counts as a touch.
    return glm::length(ClosestPoint(c, centre) - centre) <= radius;
}

template <class Test>
std::vector<Collider*> Overlap(PhysicsState& s, const btVector3& low, const btVector3& high, LayerMask layers,
                               bool hitTriggers, Test&& touches) {
    s.Sync();
    Gather gather;
    s.broadphase->aabbTest(low, high, gather);
    std::vector<ColliderState*> candidates;
    for (const btCollisionObject* object : gather.found)
        if (Wanted(*object, layers, hitTriggers)) CollidersOf(object, candidates);
    // Sorting by id gives a result order that does not depend on memory addresses or broadphase
    // order. It also brings repeated pointers together, which std::unique needs to remove them.
    std::sort(candidates.begin(), candidates.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->id < y->id; });
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<Collider*> out;
    for (ColliderState* c : candidates)
        if (touches(*c)) out.push_back(c->collider);
    return out;
}

}  // namespace

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask layers, bool hitTriggers) {
    state->Sync();
    const float length = glm::length(direction);
    if (length <= 0.0f) return std::nullopt;
    // The cap keeps the end point finite when the caller passes an infinite distance.
    const float reach = std::min(maxDistance, LONGEST_RAY);
    const btVector3 from = ToBt(origin);
    // Dividing by the length makes the distance independent of how long the direction vector is.
    const btVector3 to = ToBt(origin + direction / length * reach);
    ClosestRay ray(from, to, layers, hitTriggers);
    state->dynamics->rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    ColliderState* c = state->ColliderOf(ray.m_collisionObject, ray.childIndex);
    if (!c) return std::nullopt;
    RayHit hit;
    hit.collider = c->collider;
    hit.body = c->owner ? c->owner->body : nullptr;
    hit.entity = &c->collider->GetEntity();
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    // The fraction runs along the capped ray, so it must be scaled by reach and not by
    // maxDistance: with a reach of 200, a fraction of 0.25 is 50 metres.
    hit.distance = ray.m_closestHitFraction * reach;
    return hit;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& centre, float radius, LayerMask layers,
                                                   bool hitTriggers) {
    // The cube around the sphere just gathers candidates; one near a corner of the cube can still
    // fail SphereTouches.
    const btVector3 extent(radius, radius, radius);
    return Overlap(*state, ToBt(centre) - extent, ToBt(centre) + extent, layers, hitTriggers,
                   [&](const ColliderState& c) { return SphereTouches(c, centre, radius); });
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask layers, bool hitTriggers) {
    btBoxShape box(ToBt(glm::abs(halfExtents)));
    const btTransform pose(ToBt(glm::normalize(rotation)), ToBt(centre));
    btVector3 low, high;
    // The world bounds of the turned box, larger than the box itself unless it is axis-aligned,
    // feed the broadphase search.
    box.getAabb(pose, low, high);
    return Overlap(*state, low, high, layers, hitTriggers, [&](const ColliderState& c) {
        if (c.kind == ColliderKind::Mesh) return MeshTouches(c, box, pose);
        const auto* convex = dynamic_cast<const btConvexShape*>(c.shape.get());
        return convex && GjkTouches(box, pose, *convex, c.WorldTransform());
    });
}

}  // namespace engine
