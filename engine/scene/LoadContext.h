#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class ComponentRegistry;
class ContentNode;
class Entity;
class Resources;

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

    // Binds a reference once the copy is built: `path` is relative to the template root
    // ("" is the root, "Hip/Spine" a descendant); `bind` receives the entity and returns false
    // when it lacks what the field needs (then `expectation` names what was wanted).
    void DeferReference(std::string path, std::function<bool(Entity&)> bind, std::string expectation);
    // Binds the deferred references against `root` (or, for a scene, the named roots through
    // `find`), recording an error for each path that finds nothing suitable.
    void ResolveReferences(const std::function<Entity*(std::string_view)>& find);

    ComponentRegistry& Registry() { return registry; }
    // nullptr when templates cannot be looked up (a file loaded on its own).
    Resources* GetResources() { return resources; }

private:
    struct Pending {
        std::string path;
        std::function<bool(Entity&)> bind;
        std::string expectation;
        std::string where;  // JSON path of the field
    };

    std::string file;
    ComponentRegistry& registry;
    Resources* resources;
    std::vector<std::string> pathParts;
    std::vector<std::string> errors;
    std::vector<Pending> pending;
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
