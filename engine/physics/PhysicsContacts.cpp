// Contact events: after each step the dispatcher's manifolds are scanned once, the pairs of
// colliders that touch are compared with the previous step's, and the differences become
// enter and exit events (plus stays for triggers).

#include <algorithm>

#include "engine/physics/PhysicsInternal.h"

namespace engine::physics_detail {

namespace {

// A pair that begins to touch needs a point at or below zero distance; a pair already
// touching keeps touching while a point stays within this, so resting contacts do not
// flicker between enter and exit.
constexpr float KEEP_DISTANCE = 0.01f;

using Candidate = ContactCandidate;
using Event = ContactEvent;
using EventKind = ContactEvent::Kind;

// Callers pass the lower id as a, so a pair has one key whatever order Bullet reports it in. Ids 3
// and 7 give (3 << 32) | 7, and sorting by key orders pairs by the first id, then the second.
uint64_t KeyOf(const ColliderState& a, const ColliderState& b) { return (uint64_t(a.id) << 32) | b.id; }

// Uses the velocity saved before the step, because the solver may already have changed the current
// one in response to this contact. A collider without a rigid body counts as still.
glm::vec3 VelocityOf(const ColliderState* c) {
    if (c && c->owner && c->owner->rigid) return c->owner->velocityBeforeStep;
    return glm::vec3(0.0f);
}

// Calls the contact step on every component of the collider's entity (and of its body's
// entity); `contact` and `receivers` are the caller's buffers, reused from call to call.
void Deliver(const Event& event, bool sideA, const std::vector<ContactPoint>& points, Contact& contact,
             std::vector<Ref<Component>>& receivers) {
    // Resolved anew for each side, as a callback run for an earlier event or for the other side
    // may have destroyed or disabled a collider.
    Collider* own = (sideA ? event.a : event.b).Get();
    Collider* other = (sideA ? event.b : event.a).Get();
    if (!own || !other || !own->IsRunning()) return;
    contact.other = &other->GetEntity();
    contact.otherCollider = other;
    contact.ownCollider = own;
    // Copied rather than viewed in place: both sides share the scan's points, and side B flips the
    // normals of its own copy.
    contact.points.assign(points.begin() + event.firstPoint, points.begin() + event.firstPoint + event.pointCount);
    if (!sideA)
        for (ContactPoint& p : contact.points) p.normal = -p.normal;
    // Own velocity minus the other's: with A at 5 and B at 2 along an axis, A receives 3 and B
    // receives -3.
    contact.relativeVelocity = sideA ? event.velocityA - event.velocityB : event.velocityB - event.velocityA;

    // The receivers are gathered before any is called, so a callback that adds or removes
    // components cannot disturb the iteration. Each reference is checked again just before its
    // call.
    receivers.clear();
    Entity* colliderEntity = &own->GetEntity();
    Body* body = own->OwningBody();
    for (const auto& c : colliderEntity->Components()) receivers.emplace_back(c.get());
    // A body on the collider's own entity is skipped here, otherwise its components would be
    // called twice.
    if (body && &body->GetEntity() != colliderEntity)
        for (const auto& c : body->GetEntity().Components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& ref : receivers) {
        Component* c = ref.Get();
        if (!c || !c->IsRunning()) continue;
        switch (event.kind) {
            case EventKind::TriggerEnter:
                c->OnOverlapBegin(contact);
                break;
            case EventKind::TriggerStay:
                c->OnOverlapStay(contact);
                break;
            case EventKind::TriggerExit:
                c->OnOverlapEnd(contact);
                break;
            case EventKind::CollisionEnter:
                c->OnTouchBegin(contact);
                break;
            case EventKind::CollisionExit:
                c->OnTouchEnd(contact);
                break;
        }
    }
}

}  // namespace

bool PhysicsState::StillThere(const Ref<Collider>& ref, uint32_t id) {
    const Collider* c = ref.Get();
    if (!c || !c->IsRunning()) return false;
    const ColliderState* s = c->state;
    return s && s->id == id;
}

// A standalone collider is returned directly, and a body with a single shape ignores the child
// index. For a compound the index selects from colliders, which must therefore stay in the shape's
// child order. An index out of range gives nullptr, and the scan then drops that pair.
ColliderState* PhysicsState::ColliderOf(const btCollisionObject* object, int childIndex) const {
    const ObjectOwner* owner = OwnerOf(object);
    if (!owner) return nullptr;
    if (owner->collider) return owner->collider;
    const BodyState* b = owner->body;
    if (!b || b->colliders.empty()) return nullptr;
    if (!b->compound) return b->colliders[0];
    if (childIndex < 0 || childIndex >= int(b->colliders.size())) return nullptr;
    return b->colliders[childIndex];
}

// Works in four passes: collect close pairs from the manifolds, sort them and keep one per key,
// merge them with the previous step's touching list, then deliver the events. No callback runs
// until the scan and the merge are finished, so game code cannot change the manifolds or collider
// states while they are being read.
void PhysicsState::DeliverContacts() {
    // Every buffer here is a member kept from step to step: in a steady crowd the scan
    // allocates nothing.
    std::vector<Candidate>& candidates = contactScratch.candidates;
    candidates.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // A manifold can exist without points, when the bounds overlap but the shapes are still
        // apart.
        if (points == 0) continue;
        const btCollisionObject* body0 = manifold->getBody0();
        const btCollisionObject* body1 = manifold->getBody1();
        const auto add = [&](ColliderState* c0, ColliderState* c1, float distance) {
            if (!c0 || !c1 || c0 == c1) return;
            // Ordering by id makes the key independent of which body Bullet lists first; zeroFirst
            // is kept so that the normals can be turned to match later.
            const bool zeroFirst = c0->id < c1->id;
            ColliderState* a = zeroFirst ? c0 : c1;
            ColliderState* b = zeroFirst ? c1 : c0;
            candidates.push_back({KeyOf(*a, *b), a, b, manifold, zeroFirst, distance});
        };
        const bool compound0 = OwnerOf(body0)->body && OwnerOf(body0)->body->compound;
        const bool compound1 = OwnerOf(body1)->body && OwnerOf(body1)->body->compound;
        // Each side has one collider here, so the whole manifold is one pair and its nearest point
        // decides.
        if (!compound0 && !compound1) {
            float nearest = manifold->getContactPoint(0).getDistance();
            for (int p = 1; p < points; ++p) nearest = std::min(nearest, manifold->getContactPoint(p).getDistance());
            if (nearest <= KEEP_DISTANCE) add(ColliderOf(body0, -1), ColliderOf(body1, -1), nearest);
            continue;
        }
        // With a compound, the points of one manifold can belong to different children, so each
        // point proposes its own pair; duplicates are removed after the sort.
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > KEEP_DISTANCE) continue;
            add(ColliderOf(body0, point.m_index0), ColliderOf(body1, point.m_index1), point.getDistance());
        }
    }
    // Distance breaks ties so that the removal of duplicates keeps the nearest entry. The key
    // order is also what the merge with touching relies on.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    // One entry per pair: the nearest point's manifold.
    candidates.erase(std::unique(candidates.begin(), candidates.end(),
                                 [](const Candidate& x, const Candidate& y) { return x.key == y.key; }),
                     candidates.end());

    std::vector<Event>& exits = contactScratch.exits;
    std::vector<Event>& enters = contactScratch.enters;
    std::vector<Event>& stays = contactScratch.stays;
    std::vector<ContactPoint>& points = contactScratch.points;
    std::vector<TouchingPair>& next = contactScratch.next;
    exits.clear();
    enters.clear();
    stays.clear();
    points.clear();
    next.clear();
    const auto eventOf = [&](EventKind kind, const Candidate& c) {
        // The event records where its points start as an index, not a pointer, because the shared
        // buffer may reallocate as it grows.
        Event e{kind, c.a->collider, c.b->collider, uint32_t(points.size()), 0, VelocityOf(c.a), VelocityOf(c.b)};
        const btPersistentManifold& m = *c.manifold;
        for (int p = 0; p < m.getNumContacts(); ++p) {
            const btManifoldPoint& point = m.getContactPoint(p);
            if (point.getDistance() > KEEP_DISTANCE) continue;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
            points.push_back({ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f),
                              c.aIsBody0 ? normal : -normal, point.getAppliedImpulse()});
            ++e.pointCount;
        }
        return e;
    };

    size_t i = 0, k = 0;
    // Both lists are sorted by key, so one pass sorts out the differences. With old keys 5 and 9
    // and new keys 9 and 12, 5 exits, 9 goes on touching, and 12 enters if its distance is at or
    // below zero.
    while (i < candidates.size() || k < touching.size()) {
        const bool haveNew = i < candidates.size();
        const bool haveOld = k < touching.size();
        if (haveOld && (!haveNew || touching[k].key < candidates[i].key)) {
            const TouchingPair& old = touching[k++];
            // The key's upper half is a's id and its lower half b's. If either collider has gone
            // or rejoined under another id, the pair is dropped without an exit event.
            if (StillThere(old.a, uint32_t(old.key >> 32)) && StillThere(old.b, uint32_t(old.key)))
                exits.push_back(
                    {old.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, old.a, old.b, 0, 0, {}, {}});
            continue;
        }
        const Candidate& c = candidates[i++];
        // One overlap-only collider makes the pair a trigger. The flag is stored with the pair, so
        // a later exit uses the kind recorded at the last touch.
        const bool trigger = c.a->collider->overlapOnly || c.b->collider->overlapOnly;
        const bool wasTouching = haveOld && touching[k].key == c.key;
        if (wasTouching) ++k;
        // A continuing solid pair is carried over without an event; only triggers get a stay.
        if (wasTouching) {
            next.push_back({c.key, c.a->collider, c.b->collider, trigger});
            if (trigger) stays.push_back(eventOf(EventKind::TriggerStay, c));
        } else if (c.distance <= 0.0f) {
            // A new pair at distance 0.004 does not get here and is not recorded, so it still
            // counts as new next step and can enter once it really touches.
            next.push_back({c.key, c.a->collider, c.b->collider, trigger});
            enters.push_back(eventOf(trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, c));
        }
    }
    // Pairs were added in key order, so touching stays sorted for the next merge. The swap comes
    // before delivery, so callbacks run with the list already up to date.
    touching.swap(next);
    touchingTriggers =
        int(std::count_if(touching.begin(), touching.end(), [](const TouchingPair& t) { return t.trigger; }));

    // All exits go out before enters, and enters before stays; within each list, events follow key
    // order and side A is told before side B.
    for (const std::vector<Event>* list : {&exits, &enters, &stays})
        for (const Event& e : *list) {
            Deliver(e, true, points, contactScratch.contact, contactScratch.receivers);
            Deliver(e, false, points, contactScratch.contact, contactScratch.receivers);
        }
    // Let go of what the events named, so a buffer keeps no object's record alive.
    Contact& contact = contactScratch.contact;
    contact.other.Reset();
    contact.otherCollider.Reset();
    contact.ownCollider.Reset();
    contact.points.clear();
    for (std::vector<Event>* list : {&exits, &enters, &stays}) list->clear();
    contactScratch.receivers.clear();
}

}  // namespace engine::physics_detail
