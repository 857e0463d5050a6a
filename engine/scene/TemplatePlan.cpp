#include "engine/scene/TemplatePlan.h"

#include <cassert>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Makes entity `index` of the plan and its subtree, in the order content lists them.
Entity* MakeEntity(World& world, const TemplatePlan& plan, size_t index, Entity* parent, std::vector<Entity*>& made) {
    const PlannedEntity& entry = plan.entities[index];
    Entity* entity = world.CreateEntity(entry.name, parent);
    made[index] = entity;
    if (entry.tag) entity->SetTag(*entry.tag);
    if (entry.layer) entity->SetLayer(*entry.layer);
    if (entry.position) entity->SetLocalPosition(*entry.position);
    if (entry.rotation) entity->SetLocalRotation(*entry.rotation);
    if (entry.scale) entity->SetLocalScale(*entry.scale);
    for (const PlannedComponent& planned : entry.components) {
        std::unique_ptr<Component> component = planned.type->create();
        void* values = dynamic_cast<void*>(component.get());
        for (const FieldInfo* field : planned.fields) field->copy(values, planned.values);
        entity->AddComponent(std::move(component));
    }
    for (size_t child : entry.children) MakeEntity(world, plan, child, entity, made);
    // Last, so the whole subtree exists when it is switched off.
    if (entry.active) entity->SetActivated(*entry.active);
    return entity;
}
}  // namespace

void* FieldInCopy(const TemplatePlan& plan, const std::vector<Entity*>& made, const ReferenceOwner& owner,
                  const void* at) {
    // One component index serves both plan and copy, because MakeEntity adds components in plan
    // order.
    const PlannedComponent& planned = plan.entities[owner.entity].components[owner.component];
    Component& copy = *made[owner.entity]->Components()[owner.component];
    void* field = owner.field->locate(planned.values, dynamic_cast<void*>(&copy), at, *plan.registry);
    assert(field && "a reference read into a prototype lies inside the field it was read for");
    return field;
}

Entity* MakeCopy(World& world, const TemplatePlan& plan, Entity* parent, std::vector<Entity*>& made) {
    made.assign(plan.entities.size(), nullptr);
    Entity* root = MakeEntity(world, plan, 0, parent, made);
    // A reference may point at an entity that comes later in the plan, so binding waits until
    // `made` is full.
    for (const PlannedReference& reference : plan.references) {
        Entity& entity = *made[reference.targetEntity];
        Object& target = reference.targetComponent
                             ? static_cast<Object&>(*entity.Components()[*reference.targetComponent])
                             : static_cast<Object&>(entity);
        reference.store(FieldInCopy(plan, made, reference.owner, reference.at), target);
    }
    return root;
}

}  // namespace engine
