#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Entity;

// A set of entities loaded together. The world has one loaded scene at a time plus the
// persistent scene, whose entities survive every scene load.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    // Position in the content scene list; -1 for the persistent scene and scenes built in code.
    int BuildIndex() const { return buildIndex; }
    // Root entities in creation order.
    std::vector<Entity*> Roots() const;
    // Every entity of the scene, in creation order.
    const std::vector<std::unique_ptr<Entity>>& Entities() const;
    // The first root with this name, or nullptr.
    Entity* FindRoot(std::string_view rootName) const;
    // Slots the scene holds, those of freed entities not yet squeezed out included (its memory).
    size_t SlotCount() const { return entities.size(); }

private:
    friend class Entity;
    friend class World;

    void Adopt(std::unique_ptr<Entity> entity);
    std::unique_ptr<Entity> Release(Entity& entity);

    std::string name;
    int buildIndex;
    // Freed entities leave empty slots, squeezed out on the next read, so that freeing many
    // entities at once costs linear time rather than one shift of the list each.
    mutable std::vector<std::unique_ptr<Entity>> entities;
    mutable size_t emptySlots = 0;
};

}  // namespace engine
