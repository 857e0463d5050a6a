#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class ComponentRegistry;
class ContentNode;
class Object;
class Resources;
struct FieldInfo;

// The component field a reference is read for: entity index and component index in the plan
// being compiled, and the field of that component.
struct ReferenceOwner {
    size_t entity = 0;
    size_t component = 0;
    const FieldInfo* field = nullptr;
};

// A reference read from content and not yet bound: the path it names and how it takes its target.
struct PendingReference {
    std::string path;                             // relative to the template root ("" the root itself)
    void* field = nullptr;                        // the reference inside the object it was read into
    bool (*accepts)(const Component&) = nullptr;  // the component it wants; nullptr: the entity itself
    void (*store)(void* field, Object& target) = nullptr;
    std::string expectation;  // "an entity with a Body component"
    std::string where;        // "<file>: <json path>" of the field
    ReferenceOwner owner;
};

// Where a value being read sits (file and JSON path) for error messages, and the references
// that are bound once the whole copy of a template exists.
class LoadContext {
public:
    LoadContext(std::string file, ComponentRegistry& registry, Resources* resources);

    const std::string& File() const { return file; }
    // "$.root.children[2].components[0].speed" for the value being read now.
    std::string JsonPath() const;
    void Push(std::string_view key);
    void Push(size_t index);
    void Pop();
    // Maps the JSON path of the value being read to "<file>: <path>" where it was written, for
    // trees merged from several files (extends, patches, nested templates). Unset: File() and
    // JsonPath().
    void SetLocator(std::function<std::string(const std::string& jsonPath)> value) { locator = std::move(value); }
    // "<file>: <json path>" of the value being read now, as used in every message.
    std::string Where() const;

    // Records "<file>: <json path>: expected <expectation>, got <what the node holds>".
    // Always returns false so decoders can `return ctx.Fail(...)`.
    bool Fail(std::string_view expectation, const ContentNode& got);
    // Records "<file>: <json path>: <message>".
    bool FailWith(std::string_view message);
    bool Failed() const { return !errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }

    // Records a reference to bind once the copy is built: `field` is the reference being read,
    // `path` is relative to the template root ("" is the root, "Hip/Spine" a descendant).
    void DeferReference(std::string path, void* field, bool (*accepts)(const Component&),
                        void (*store)(void* field, Object& target), std::string expectation);
    // Tags the references read from now on (set before each component field).
    void SetReferenceOwner(ReferenceOwner value) { owner = value; }
    // The references recorded so far, in reading order; the context keeps none.
    std::vector<PendingReference> TakeReferences();
    // Records why `reference` could not be bound: nothing at its path, or (`foundEntity`) an
    // entity without what it wants.
    void FailReference(const PendingReference& reference, bool foundEntity);

    ComponentRegistry& Registry() { return registry; }
    // nullptr when templates cannot be looked up (a file loaded on its own).
    Resources* GetResources() { return resources; }

private:
    std::string file;
    ComponentRegistry& registry;
    Resources* resources;
    std::vector<std::string> pathParts;
    std::vector<std::string> errors;
    std::vector<PendingReference> pending;
    ReferenceOwner owner;
    std::function<std::string(const std::string&)> locator;
};

// Pushes a key or index for the lifetime of a block.
class PathScope {
public:
    PathScope(LoadContext& ctx, std::string_view key) : ctx(ctx) { ctx.Push(key); }
    PathScope(LoadContext& ctx, size_t index) : ctx(ctx) { ctx.Push(index); }
    ~PathScope() { ctx.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    LoadContext& ctx;
};

}  // namespace engine
