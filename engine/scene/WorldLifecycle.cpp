// How components come to life and go away: activation, enabling, deferred destruction, and the
// per-type lists that searches read.
#include <algorithm>
#include <cassert>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Pre-order walk over a subtree that tolerates steps adding children as it goes.
template <class Fn>
void ForSubtree(Entity& root, Fn&& fn) {
    fn(root);
    const std::vector<Entity*> children = root.Children();
    for (Entity* child : children)
        if (child->Parent() == &root) ForSubtree(*child, fn);
}
}  // namespace

void World::RegisterComponent(Component& c) {
    c.updateSlot = updateList.size();
    c.creationSerial = nextCreationSerial++;
    updateList.push_back(&c);
    JoinTypeLists(c);
}

void World::CreateAndEnable(Component& c) {
    if (!c.created) {
        c.created = true;
        RegisterComponent(c);
        c.OnCreate();
    }
    if (c.IsDestroyed() || c.entity->IsDestroyed()) return;
    if (c.enabled && !c.live && c.entity->IsActiveInTree()) EnableComponent(c);
}

void World::EnableComponent(Component& c) {
    if (c.live) return;
    ++hierarchyRevision;
    c.live = true;
    c.OnEnable();
    if (!c.started) startQueue.emplace_back(&c);
}

void World::DisableComponent(Component& c) {
    if (!c.live) return;
    ++hierarchyRevision;
    c.live = false;
    c.OnDisable();
}

void World::Activate(Entity& root) {
    ForSubtree(root, [this](Entity& e) {
        if (!e.IsActiveInTree() || e.IsDestroyed() || e.underConstruction) return;
        // Index loop: a step may add components to this entity.
        for (size_t i = 0; i < e.components.size(); ++i) {
            Component& c = *e.components[i];
            if (!c.IsDestroyed()) CreateAndEnable(c);
            if (e.IsDestroyed() || !e.IsActiveInTree()) return;
        }
    });
}

void World::Deactivate(Entity& root) {
    ForSubtree(root, [this](Entity& e) {
        if (e.IsActiveInTree()) return;
        for (size_t i = 0; i < e.components.size(); ++i) {
            Component& c = *e.components[i];
            StopRoutinesOf(c);
            DisableComponent(c);
        }
    });
}

void World::Destroy(Entity* entity, float delaySeconds) {
    if (!entity) return;
    if (delaySeconds > 0.0f)
        timedDestroys.push_back({time.time + delaySeconds, Ref<Object>(entity), true});
    else
        RequestDestroy(*entity);
}

void World::Destroy(Component* component, float delaySeconds) {
    if (!component) return;
    if (delaySeconds > 0.0f)
        timedDestroys.push_back({time.time + delaySeconds, Ref<Object>(component), false});
    else
        RequestDestroy(*component);
}

void World::RequestDestroy(Entity& entity) {
    if (entity.destroyRequested) return;
    ++hierarchyRevision;
    ForSubtree(entity, [](Entity& e) {
        e.destroyRequested = true;
        for (auto& c : e.components) c->destroyRequested = true;
    });
    entityDestroyQueue.emplace_back(&entity);
}

void World::RequestDestroy(Component& component) {
    if (component.destroyRequested) return;
    ++hierarchyRevision;
    component.destroyRequested = true;
    componentDestroyQueue.emplace_back(&component);
}

void World::FlushDestroyed() {
    // Destruction steps may ask for more destruction; keep going until the queues are empty.
    while (!entityDestroyQueue.empty() || !componentDestroyQueue.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue);
        for (const Ref<Component>& ref : components)
            if (Component* c = ref.Get()) FreeComponent(*c);
        std::vector<Ref<Entity>> entities;
        entities.swap(entityDestroyQueue);
        for (const Ref<Entity>& ref : entities)
            if (Entity* e = ref.Get()) FreeEntity(*e);
    }
}

void World::TearDownComponent(Component& c) {
    ++hierarchyRevision;
    StopRoutinesOf(c);
    if (c.live) {
        c.live = false;
        c.OnDisable();
    }
    if (c.created) {
        c.created = false;
        c.OnDestroy();
        if (c.updateSlot < updateList.size() && updateList[c.updateSlot] == &c) updateList[c.updateSlot] = nullptr;
        LeaveTypeLists(c);
    }
    for (auto& [type, system] : systems) system->ComponentFreed(c);
}

void World::FreeComponent(Component& component) {
    TearDownComponent(component);
    Entity& owner = *component.entity;
    std::erase_if(owner.components, [&](const auto& c) { return c.get() == &component; });
}

void World::TearDown(Entity& entity) {
    ForSubtree(entity, [this](Entity& e) {
        for (size_t i = 0; i < e.components.size(); ++i) TearDownComponent(*e.components[i]);
    });
}

void World::FreeEntity(Entity& entity) {
    ++hierarchyRevision;
    TearDown(entity);
    if (entity.parent) std::erase(entity.parent->children, &entity);
    entity.parent = nullptr;
    // Children first, so no freed entity is ever reachable from a living parent.
    std::vector<Entity*> order;
    ForSubtree(entity, [&](Entity& e) { order.push_back(&e); });
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Entity* e = *it;
        e->children.clear();
        e->scene->Release(*e).reset();
    }
}

void World::DestroyAllIn(Scene& scene) {
    for (Entity* root : scene.Roots()) RequestDestroy(*root);
    FlushDestroyed();
}

// --- per-type lists behind FindActive / FindAllActive ---

namespace {
// Per-type lists: compacting once the freed slots outnumber the members keeps removal amortised constant.
constexpr size_t MIN_HOLES_TO_COMPACT = 16;
}  // namespace

const std::vector<Component*>& World::MembersOf(std::type_index type, bool (*matches)(const Component*)) const {
    for (const auto& list : typeLists)
        if (list->type == type) return list->members;
    auto list = std::make_unique<TypeMembers>(TypeMembers{type, matches, {}, {}, 0});
    for (Component* c : updateList)
        if (c && matches(c)) {
            list->members.push_back(c);
            list->serials.push_back(c->creationSerial);
        }
    typeLists.push_back(std::move(list));
    // A new list changes which lists a class belongs to; work them out again on demand.
    listsOfClass.clear();
    return typeLists.back()->members;
}

const std::vector<World::TypeMembers*>& World::ListsOf(const Component& c) const {
    auto [it, added] = listsOfClass.try_emplace(&typeid(c));
    if (added)
        for (const auto& list : typeLists)
            if (list->matches(&c)) it->second.push_back(list.get());
    return it->second;
}

void World::JoinTypeLists(Component& c) {
    if (typeLists.empty()) return;
    for (TypeMembers* list : ListsOf(c)) {
        list->members.push_back(&c);
        list->serials.push_back(c.creationSerial);
    }
}

void World::LeaveTypeLists(Component& c) {
    if (typeLists.empty()) return;
    for (TypeMembers* list : ListsOf(c)) {
        const auto it = std::lower_bound(list->serials.begin(), list->serials.end(), c.creationSerial);
        if (it == list->serials.end() || *it != c.creationSerial) continue;
        const size_t slot = static_cast<size_t>(it - list->serials.begin());
        if (list->members[slot] != &c) continue;
        list->members[slot] = nullptr;
        if (++list->holes < MIN_HOLES_TO_COMPACT || list->holes * 2 < list->members.size()) continue;
        size_t kept = 0;
        for (size_t i = 0; i < list->members.size(); ++i)
            if (list->members[i]) {
                list->members[kept] = list->members[i];
                list->serials[kept] = list->serials[i];
                ++kept;
            }
        list->members.resize(kept);
        list->serials.resize(kept);
        list->holes = 0;
    }
}

}  // namespace engine
