// The dispatcher's pools of manifolds and collision algorithms, grown with the world.
//
// Bullet's dispatcher takes each manifold and algorithm from one fixed pool and falls back to
// the heap, one allocation per new pair, once that pool is full. Here each pool is a chain of
// Bullet's pool allocators: the dispatcher is pointed at a link with room before it takes an
// element and at the link that holds an element before it gives it back, and a new link (as
// large as the chain so far) is added when every link is full. The order of the dispatcher's
// manifolds does not depend on where they live, so the simulation is the same as with one pool.

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

GrowingPool::GrowingPool(btPoolAllocator* first) : first(first) {}

GrowingPool::~GrowingPool() = default;

int GrowingPool::Capacity() const {
    int total = first->getMaxCount();
    for (const auto& link : links) total += link->getMaxCount();
    return total;
}

int GrowingPool::Used() const {
    int used = first->getUsedCount();
    for (const auto& link : links) used += link->getUsedCount();
    return used;
}

void GrowingPool::Reserve(int elements) {
    const int capacity = Capacity();
    if (elements <= capacity) return;
    links.push_back(
        std::make_unique<btPoolAllocator>(first->getElementSize(), std::max(elements - capacity, capacity)));
}

btPoolAllocator* GrowingPool::WithRoom() {
    if (first->getFreeCount() > 0) return first;
    for (const auto& link : links)
        if (link->getFreeCount() > 0) return link.get();
    Reserve(2 * Capacity());
    return links.back().get();
}

btPoolAllocator* GrowingPool::Holding(void* element) {
    for (const auto& link : links)
        if (link->validPtr(element)) return link.get();
    return first;  // Bullet's own pool, or the heap (Bullet tells them apart itself)
}

Dispatcher::Dispatcher(btDefaultCollisionConfiguration& configuration)
    : btCollisionDispatcher(&configuration),
      manifolds(configuration.getPersistentManifoldPool()),
      algorithms(configuration.getCollisionAlgorithmPool()) {}

btPersistentManifold* Dispatcher::getNewManifold(const btCollisionObject* body0, const btCollisionObject* body1) {
    m_persistentManifoldPoolAllocator = manifolds.WithRoom();
    return btCollisionDispatcher::getNewManifold(body0, body1);
}

void Dispatcher::releaseManifold(btPersistentManifold* manifold) {
    m_persistentManifoldPoolAllocator = manifolds.Holding(manifold);
    btCollisionDispatcher::releaseManifold(manifold);
}

void* Dispatcher::allocateCollisionAlgorithm(int size) {
    m_collisionAlgorithmPoolAllocator = algorithms.WithRoom();
    return btCollisionDispatcher::allocateCollisionAlgorithm(size);
}

void Dispatcher::freeCollisionAlgorithm(void* ptr) {
    m_collisionAlgorithmPoolAllocator = algorithms.Holding(ptr);
    btCollisionDispatcher::freeCollisionAlgorithm(ptr);
}

void Dispatcher::Reserve(int pairs) {
    manifolds.Reserve(pairs);
    algorithms.Reserve(pairs);
}

}  // namespace engine::physics_detail
