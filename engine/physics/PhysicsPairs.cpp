// Which of the broadphase's pairs the narrow phase looks at this step.
//
// The broadphase keeps pairs of widened bounds, and Bullet gives every pair whose bounds meet
// a collision algorithm and a manifold that it refreshes every step. In a crowd of ragdolls
// most such pairs are limbs whose boxes meet while the capsules inside are well apart (a
// tilted capsule's box is mostly empty): here a pair of capsules further apart than Bullet
// would ever keep a contact point at is treated like a pair whose bounds are apart, so it
// holds no algorithm or manifold until the capsules come close.

#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {

// The squared distance between segments p0 + s·d0 and p1 + t·d1 (s, t in [0, 1]).
btScalar SegmentDistance2(const btVector3& p0, const btVector3& d0, const btVector3& p1, const btVector3& d1) {
    const btVector3 r = p0 - p1;
    const btScalar a = d0.dot(d0), e = d1.dot(d1), f = d1.dot(r);
    const btScalar tiny = btScalar(1e-12);
    btScalar s = 0, t = 0;
    if (a <= tiny && e <= tiny) return r.length2();
    if (a <= tiny) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d0.dot(r);
        if (e <= tiny) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d0.dot(d1);
            const btScalar denom = a * e - b * b;
            s = denom > tiny ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return (r + d0 * s - d1 * t).length2();
}

// The distance a capsule pair must be within for Bullet to keep a contact point: Bullet's
// threshold is 0.02 of the smaller shape's bounding-sphere radius (at most half height plus
// twice the radius), and never less than the default 0.02 m here.
btScalar KeepWithin(const btCapsuleShape& a, const btCapsuleShape& b) {
    const btScalar sizeA = a.getHalfHeight() + 2 * a.getRadius();
    const btScalar sizeB = b.getHalfHeight() + 2 * b.getRadius();
    return gContactBreakingThreshold * btMax(btScalar(1), btMin(sizeA, sizeB));
}

bool IsCapsule(const btCollisionObject& object) {
    return object.getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE;
}

// Two capsules whose surfaces are further apart than a contact point could be kept at.
bool CapsulesApart(const btCollisionObject& objectA, const btCollisionObject& objectB) {
    const auto& a = *static_cast<const btCapsuleShape*>(objectA.getCollisionShape());
    const auto& b = *static_cast<const btCapsuleShape*>(objectB.getCollisionShape());
    const btTransform& poseA = objectA.getWorldTransform();
    const btTransform& poseB = objectB.getWorldTransform();
    const btVector3 halfA = poseA.getBasis().getColumn(a.getUpAxis()) * a.getHalfHeight();
    const btVector3 halfB = poseB.getBasis().getColumn(b.getUpAxis()) * b.getHalfHeight();
    const btScalar reach = a.getRadius() + b.getRadius() + KeepWithin(a, b);
    return SegmentDistance2(poseA.getOrigin() - halfA, halfA * 2, poseB.getOrigin() - halfB, halfB * 2) > reach * reach;
}

// A mark in the pair's spare field (Bullet's pair cache sets it to 0 for a new pair and
// carries it along when it moves pairs): the pair's manifold held no point after the narrow
// phase last looked at it. Only the narrow phase adds points, so the mark stays true until
// the pair is looked at again; reading it spares a visit to the manifold's memory.
constexpr int HELD_NO_POINT = 1;

bool HoldsNoPoint(btCollisionAlgorithm& algorithm) {
    static btManifoldArray held;
    held.resize(0);
    algorithm.getAllContactManifolds(held);
    return held.size() == 1 && held[0]->getNumContacts() == 0;
}

void DropAlgorithm(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    if (!pair.m_algorithm) return;
    pair.m_algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
    pair.m_algorithm = nullptr;
    pair.m_internalTmpValue = 0;
}

}  // namespace

// A pair whose exact bounds are apart gets no narrow phase and loses the manifold it had, as if
// the pair had ended. A pair of capsules apart whose manifold holds no point is left as it is:
// Bullet's pass would find no point to add and none to refresh, so skipping it changes nothing
// (the manifold stays, in its place in the dispatcher's order, for when they come close).
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy* a = pair.m_pProxy0;
    const btBroadphaseProxy* b = pair.m_pProxy1;
    if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) {
        DropAlgorithm(pair, dispatcher);
        return;
    }
    const auto& objectA = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(b->m_clientObject);
    const bool capsules = IsCapsule(objectA) && IsCapsule(objectB);
    if (capsules && pair.m_algorithm && pair.m_internalTmpValue == HELD_NO_POINT && CapsulesApart(objectA, objectB))
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (capsules) pair.m_internalTmpValue = pair.m_algorithm && HoldsNoPoint(*pair.m_algorithm) ? HELD_NO_POINT : 0;
}

// The pass over the pairs waits mostly on memory: each pair leads to its two proxies, from them
// to the two objects (pose and shape) and to the pair's algorithm, all scattered over the heap.
// So each link of that chain is fetched some pairs ahead of its use, one link per stage (a
// stage reads only what the stage before fetched), while the pairs are visited in the array's
// order exactly as Bullet's own pass does.
void Dispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                           btDispatcher* dispatcher) {
    if (info.m_deterministicOverlappingPairs) {
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        return;
    }
    constexpr int PROXIES_AHEAD = 12, OBJECTS_AHEAD = 8, SHAPES_AHEAD = 4;
    const auto object = [](const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject);
    };
    const auto fetchObject = [](const btCollisionObject* o) {
        const char* pose = reinterpret_cast<const char*>(&o->getWorldTransform());
        __builtin_prefetch(pose);
        __builtin_prefetch(pose + 48);
        __builtin_prefetch(reinterpret_cast<const char*>(o) + 192);  // shape and proxy pointers
    };
    btNearCallback near = getNearCallback();
    btBroadphasePair* pairs = pairCache->getOverlappingPairArrayPtr();
    const int count = pairCache->getNumOverlappingPairs();
    for (int i = 0; i < count; ++i) {
        if (i + PROXIES_AHEAD < count) {
            __builtin_prefetch(pairs[i + PROXIES_AHEAD].m_pProxy0);
            __builtin_prefetch(pairs[i + PROXIES_AHEAD].m_pProxy1);
        }
        if (i + OBJECTS_AHEAD < count) {
            fetchObject(object(pairs[i + OBJECTS_AHEAD].m_pProxy0));
            fetchObject(object(pairs[i + OBJECTS_AHEAD].m_pProxy1));
        }
        if (i + SHAPES_AHEAD < count) {
            const btBroadphasePair& ahead = pairs[i + SHAPES_AHEAD];
            __builtin_prefetch(object(ahead.m_pProxy0)->getCollisionShape());
            __builtin_prefetch(object(ahead.m_pProxy1)->getCollisionShape());
            if (ahead.m_algorithm) __builtin_prefetch(ahead.m_algorithm);
        }
        near(pairs[i], *this, info);
    }
}

}  // namespace engine::physics_detail
