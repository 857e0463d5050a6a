/*
 * Keeps the entity tree consistent: parent links, scene membership, effective active flags and
 * components. Changes to activation, parent or components bump the world's hierarchyRevision. A
 * subtree's flags are all recomputed before the world is told to activate or deactivate its top
 * entity. While underConstruction is set, the flags are still updated but those world calls are
 * held back.
 */
#include "engine/scene/Entity.h"

#include <cassert>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Entity::Entity(World& world, Scene& scene, std::string name) : world(&world), scene(&scene), name(std::move(name)) {}

Entity::~Entity() = default;

void Entity::SetLayer(int value) {
    assert(value >= 0 && value < 32);
    // Where the assert is compiled out the value is clamped instead: 40 becomes 31 and -3 becomes
    // 0.
    layer = value < 0 ? 0 : (value > 31 ? 31 : value);
}

void Entity::SetActivated(bool value) {
    if (activated == value) return;
    ++world->hierarchyRevision;
    activated = value;
    RefreshActiveInTree();
}

void Entity::RefreshActiveInTree() {
    const bool before = activeInTree;
    UpdateActiveInTree();
    // Activating a child of an inactive parent changes only its own flag, so the effective state
    // is the same before and after and the world is not called.
    if (before == activeInTree || underConstruction) return;
    if (activeInTree)
        world->Activate(*this);
    else
        world->Deactivate(*this);
}

void Entity::UpdateActiveInTree() {
    activeInTree = activated && (!parent || parent->activeInTree);
    for (Entity* child : children) child->UpdateActiveInTree();
}

Entity& Entity::Root() {
    Entity* e = this;
    while (e->parent) e = e->parent;
    return *e;
}

bool Entity::IsDescendantOf(const Entity& other) const {
    for (const Entity* e = parent; e; e = e->parent)
        if (e == &other) return true;
    return false;
}

void Entity::SetParent(Entity* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    // A cycle would make the parent walks in Root and IsDescendantOf endless.
    if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("cannot make \"" + name + "\" a child of its own descendant \"" + newParent->name + "\"");
        return;
    }
    // Read while the old parent is still linked; after the relink the same calls would give a pose
    // under the new one.
    const glm::vec3 position = WorldPosition();
    const glm::quat rotation = WorldRotation();
    const glm::vec3 scale = WorldScale();

    ++world->hierarchyRevision;
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
        if (parent->scene != scene) MoveToScene(*parent->scene);
    }

    InvalidatePose();  // the cached pose belongs to the old parent
    if (keepWorldPose) SetWorldPose(position, rotation, scale);
    RefreshActiveInTree();
}

void Entity::MoveToScene(Scene& target) {
    target.Adopt(scene->Release(*this));
    for (Entity* child : children) child->MoveToScene(target);
}

Entity* Entity::Find(std::string_view path) {
    Entity* e = this;
    while (!path.empty() && e) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts and "." stay on the same entity, so "Hip//Spine/." resolves like
        // "Hip/Spine".
        if (part.empty() || part == ".") continue;
        Entity* next = nullptr;
        for (Entity* child : e->children)
            if (child->name == part && !child->IsDestroyed()) {
                next = child;
                break;
            }
        e = next;
    }
    return e;
}

std::string Entity::Path() const { return parent ? parent->Path() + "/" + name : name; }

Component* Entity::AddComponent(std::unique_ptr<Component> component) {
    assert(component && !component->entity);
    Component* raw = component.get();
    raw->entity = this;
    ++world->hierarchyRevision;
    components.push_back(std::move(component));
    // The owner and the list entry are set by now, so code run from here finds the component on
    // its entity.
    if (!underConstruction && activeInTree && !destroyRequested) world->CreateAndEnable(*raw);
    return raw;
}

}  // namespace engine
