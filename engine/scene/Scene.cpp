#include "engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Entity.h"

namespace engine {

Scene::~Scene() = default;

std::vector<Entity*> Scene::Roots() const {
    std::vector<Entity*> roots;
    for (const auto& e : entities)
        if (!e->Parent()) roots.push_back(e.get());
    return roots;
}

Entity* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& e : entities)
        if (!e->Parent() && !e->IsDestroyed() && e->Name() == rootName) return e.get();
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<Entity> entity) {
    entity->scene = this;
    entities.push_back(std::move(entity));
}

std::unique_ptr<Entity> Scene::Release(Entity& entity) {
    auto it = std::find_if(entities.begin(), entities.end(), [&](const auto& e) { return e.get() == &entity; });
    assert(it != entities.end());
    std::unique_ptr<Entity> owned = std::move(*it);
    entities.erase(it);
    return owned;
}

}  // namespace engine
