#pragma once

// Scene-layer internals: what a template is compiled into when it loads, and how copies are
// made from it. Include from .cpp files only.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/LoadContext.h"

namespace engine {

class Component;
class ComponentRegistry;
class Entity;
class Object;
class World;
struct ComponentType;
struct FieldInfo;

// One component of a compiled template: its type and an object of it holding the field
// values content gives, read once. Copies are made by the type and take those fields over.
struct PlannedComponent {
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> prototype;  // never on an entity; its steps never run
    const void* values = nullptr;          // the prototype as its most derived type (where fields live)
    std::vector<const FieldInfo*> fields;  // the fields content sets, in file order
};

// One entity of a compiled template; what content leaves unset keeps the entity's default.
struct PlannedEntity {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<glm::vec3> position;
    std::optional<glm::quat> rotation;
    std::optional<glm::vec3> scale;
    std::optional<bool> active;
    std::vector<PlannedComponent> components;
    std::vector<size_t> children;  // entity indices, in file order
};

// A reference field bound in every copy: the field (read into a prototype) and its target by
// entity and component index.
struct PlannedReference {
    ReferenceOwner owner;
    const void* at = nullptr;  // the reference inside owner's prototype
    void (*store)(void* field, Object& target) = nullptr;
    size_t targetEntity = 0;
    std::optional<size_t> targetComponent;  // none: the entity itself
};

// A template compiled for copying: its entity tree with properties, components with their
// decoded fields, and references resolved to indices. Made once per template load; making a
// copy then reads no content and looks up no path.
struct TemplatePlan {
    std::vector<PlannedEntity> entities;  // [0] is the root; a parent comes before its children
    std::vector<PlannedReference> references;
    std::vector<std::string> errors;              // why no copy can be made (references that find nothing)
    mutable bool errorsLogged = false;            // World::Instantiate logs `errors` once
    const ComponentRegistry* registry = nullptr;  // the registry the types and fields belong to
};

// Makes a copy of `plan` under `parent` (nullptr: a root of the loaded scene) with every
// planned reference bound. Call it inside a construction scope; `made` receives the copy's
// entities by plan index. The plan must have no errors.
Entity* MakeCopy(World& world, const TemplatePlan& plan, Entity* parent, std::vector<Entity*>& made);
// The place in a copy (entities `made` by MakeCopy) of a reference read into `owner`'s
// prototype at `at`.
void* FieldInCopy(const TemplatePlan& plan, const std::vector<Entity*>& made, const ReferenceOwner& owner,
                  const void* at);

}  // namespace engine
