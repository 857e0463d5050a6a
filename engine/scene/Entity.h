#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;
class World;

// A named object in a scene: tag, physics layer, active flag, a transform (position, rotation
// and scale relative to its parent) and components. The scene owns entities; everyone else
// holds a Ref or a pointer valid for the current call only. Create entities through World.
class Entity final : public Object {
public:
    ~Entity() override;

    World& GetWorld() const { return *world; }
    // The scene this entity belongs to (the one of its root).
    Scene& GetScene() const { return *scene; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool HasTag(std::string_view value) const { return tag == value; }
    // Physics layer, 0-31.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool IsActivated() const { return activated; }
    // Active itself and every ancestor active.
    bool IsActiveInTree() const { return activeInTree; }
    // Activating or deactivating propagates OnEnable / OnDisable to the whole subtree.
    void SetActivated(bool value);

    // --- hierarchy ---
    Entity* Parent() const { return parent; }
    const std::vector<Entity*>& Children() const { return children; }
    Entity& Root();
    // Makes this a child of `newParent` (nullptr: a root of the parent's scene or its own).
    // With keepWorldPose the world position, rotation and scale stay as they are.
    void SetParent(Entity* newParent, bool keepWorldPose = true);
    bool IsDescendantOf(const Entity& other) const;
    // A descendant by a path of child names separated by '/' ("Hip/Spine/Head"); "" is this.
    Entity* Find(std::string_view path);
    // The names from the root down to this entity, joined by '/'.
    std::string Path() const;

    // --- transform (metres, unit quaternions) ---
    const glm::vec3& LocalPosition() const { return localPosition; }
    const glm::quat& LocalRotation() const { return localRotation; }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    // Rotation as Euler angles in degrees (applied Z, then X, then Y — yaw outermost).
    glm::vec3 LocalEulerDegrees() const;
    void SetLocalEulerDegrees(const glm::vec3& degrees);

    glm::vec3 WorldPosition() const;
    glm::quat WorldRotation() const;
    // Scale composed down the hierarchy (exact for rotation-free or uniform scaling).
    glm::vec3 WorldScale() const;
    void SetWorldPosition(const glm::vec3& value);
    void SetWorldRotation(const glm::quat& value);
    void SetWorldPose(const glm::vec3& position, const glm::quat& rotation);
    // Also sets the world scale (exact for rotation-free or uniform scaling).
    void SetWorldPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    glm::vec3 Forward() const;  // +Z in world space
    glm::vec3 Right() const;    // +X
    glm::vec3 Up() const;       // +Y
    glm::vec3 LocalToWorldPoint(const glm::vec3& local) const;
    glm::vec3 WorldToLocalPoint(const glm::vec3& world) const;
    glm::vec3 LocalToWorldDirection(const glm::vec3& local) const;
    glm::vec3 WorldToLocalDirection(const glm::vec3& world) const;

    // --- components ---
    // Adds a component; OnCreate and OnEnable run at once when this entity is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // The first component of type T (or derived) on this entity that is not being destroyed.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth-first from this entity; inactive entities are skipped unless includeInactive.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Entity* child : children)
            if (T* t = child->FindInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Walks up from this entity (itself first).
    template <class T>
    T* FindInParents() const {
        for (const Entity* e = this; e; e = e->parent)
            if (T* t = e->GetComponent<T>()) return t;
        return nullptr;
    }

private:
    friend class World;
    friend class Scene;
    friend class Component;

    Entity(World& world, Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInTree) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Entity* child : children) child->CollectInChildren<T>(out, includeInactive);
    }

    void MarkPoseDirty();
    void InvalidatePose();
    void UpdateWorldPose() const;
    void UpdateActiveInTree();
    // Recomputes the active-in-hierarchy flags and runs OnEnable / OnDisable where they changed.
    void RefreshActiveInTree();
    void MoveToScene(Scene& target);

    World* world;
    Scene* scene;
    size_t sceneSlot = 0;  // index in the scene's entity list
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activated = true;
    bool activeInTree = true;
    bool underConstruction = false;  // built inside an open World::ConstructionScope

    Entity* parent = nullptr;
    std::vector<Entity*> children;
    std::vector<std::unique_ptr<Component>> components;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    // World pose cached until this entity or an ancestor moves.
    mutable bool poseDirty = true;
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
};

}  // namespace engine
