/*
 * Stamps out an entity tree from a compiled template plan. MakeCopy first builds the whole tree
 * depth first, taking field values from each component's prototype, and records every entity in
 * `made` under its plan index. Only then does it bind references, finding both ends through
 * `made`. FieldInCopy turns an address inside a prototype into the matching place in the copy, so
 * `made` must come from the same plan.
 */
#include "engine/scene/TemplatePlan.h"

#include <cassert>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
// Makes entity `index` of the plan and its subtree, in the order content lists them.
Entity* MakeEntity(World& world, const TemplatePlan& plan, size_t index, Entity* parent, std::vector<Entity*>& made) {
    const PlannedEntity& spec = plan.entities[index];
    Entity* entity = world.CreateEntity(spec.name, parent);
    made[index] = entity;
    if (spec.tag) entity->SetTag(*spec.tag);
    if (spec.layer) entity->SetLayer(*spec.layer);
    if (spec.position) entity->SetLocalPosition(*spec.position);
    if (spec.rotation) entity->SetLocalRotation(*spec.rotation);
    if (spec.scale) entity->SetLocalScale(*spec.scale);
    for (const PlannedComponent& planned : spec.components) {
        std::unique_ptr<Component> component = planned.type->create();
        // Fields are located from the start of the most derived object, which a Component pointer
        // need not be. The cast gives the same base that `planned.values` has in the prototype.
        void* values = dynamic_cast<void*>(component.get());
        for (const FieldInfo* field : planned.fields) field->copy(values, planned.values);
        entity->AddComponent(std::move(component));
    }
    for (size_t child : spec.children) MakeEntity(world, plan, child, entity, made);
    // Last, so the whole subtree exists when it is switched off.
    if (spec.active) entity->SetActivated(*spec.active);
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
