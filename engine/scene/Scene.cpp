#include "engine/scene/Scene.h"

#include <cassert>

#include "engine/scene/Entity.h"

namespace engine {

Scene::~Scene() = default;

const std::vector<std::unique_ptr<Entity>>& Scene::Entities() const {
    if (emptySlots > 0) {
        // Erasing keeps creation order; the slots are then renumbered because Release indexes by
        // them.
        std::erase(entities, nullptr);
        for (size_t i = 0; i < entities.size(); ++i) entities[i]->sceneSlot = i;
        emptySlots = 0;
    }
    return entities;
}

std::vector<Entity*> Scene::Roots() const {
    std::vector<Entity*> roots;
    for (const auto& e : Entities())
        if (!e->Parent()) roots.push_back(e.get());
    return roots;
}

Entity* Scene::FindRoot(std::string_view rootName) const {
    // Skips roots awaiting destruction, which Roots still lists.
    for (const auto& e : Entities())
        if (!e->Parent() && !e->IsDestroyed() && e->Name() == rootName) return e.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
    // Squeezed out here too once they are half the list: a scene that stays loaded while
    // entities come and go (restarts that nothing reads the list through) keeps its size.
    if (emptySlots > 0 && emptySlots * 2 >= entities.size()) Entities();
    entity->scene = this;
    entity->sceneSlot = entities.size();
    entities.push_back(std::move(entity));
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
    assert(entity.scene == this && entity.sceneSlot < entities.size() && entities[entity.sceneSlot].get() == &entity);
    ++emptySlots;
    return std::move(entities[entity.sceneSlot]);
}

}  // namespace engine
