#include "engine/scene/TemplateBuilder.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Log.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 9> ENTITY_KEYS = {"name",     "tag",   "layer",      "active",  "position",
                                                         "rotation", "scale", "components", "children"};
// How many registered component names an unknown-type message lists.
constexpr size_t LISTED_COMPONENT_NAMES = 8;
constexpr int LAYER_COUNT = 32;

std::string EntityKeyList() {
    std::string text;
    for (std::string_view k : ENTITY_KEYS) text += (text.empty() ? "" : ", ") + std::string(k);
    return text;
}

bool IsEntityKey(std::string_view key) {
    for (std::string_view k : ENTITY_KEYS)
        if (k == key) return true;
    return key == INSTANCE_KEY;
}

std::string SomeComponentNames(const ComponentRegistry& registry) {
    std::vector<std::string> names = registry.Names();
    if (names.empty()) return "none are registered";
    const bool more = names.size() > LISTED_COMPONENT_NAMES;
    if (more) names.resize(LISTED_COMPONENT_NAMES);
    return "such as " + JoinNames(names) + (more ? ", ..." : "");
}

// Takes a failed copy out of the world. Called while its construction scope is still open: the
// scope skips destroyed entities, so none of the copy's OnCreate or OnEnable ever runs, and the
// copy is freed at the end of the frame.
void Discard(World& world, Entity* root) {
    if (root) world.Destroy(root);
}

void AppendErrors(const LoadContext& ctx, std::vector<std::string>& out) {
    out.insert(out.end(), ctx.Errors().begin(), ctx.Errors().end());
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    return text;
}

// Walks a merged entity tree and makes it: entities with their properties, components with
// their fields, references deferred until their scope (the copy, or a nested template) is
// complete. Without a world it is a dry run that reads everything and makes no entity.
class Builder {
public:
    Builder(World* world, ComponentRegistry& registry, Resources* resources, const OriginMap& origins, std::string file)
        : world(world), registry(registry), resources(resources), origins(origins), file(std::move(file)) {}

    // A context whose messages point where each value was written; `prefix` is the merged
    // JSON path its own paths start at.
    std::unique_ptr<LoadContext> MakeContext(const std::string& prefix) const {
        auto ctx = std::make_unique<LoadContext>(file, registry, resources);
        ctx->SetLocator([map = &origins, fallback = file, prefix](const std::string& path) {
            return map->Where(prefix + path.substr(1), fallback);
        });
        return ctx;
    }

    // Builds the entity description whose JSON path is the one on `ctx`, under `parent`.
    Entity* Build(const Json& spec, Entity* parent, LoadContext& ctx) {
        if (!spec.is_object() || !spec.contains(INSTANCE_KEY)) return BuildEntity(spec, parent, ctx);
        // A nested template: its references resolve against its own root.
        nested.push_back(MakeContext(ctx.JsonPath()));
        LoadContext& inner = *nested.back();
        Entity* entity = BuildEntity(spec, parent, inner);
        if (entity) inner.ResolveReferences([entity](std::string_view path) { return entity->Find(path); });
        return entity;
    }

    size_t NestedCount() const { return nested.size(); }
    void AppendNestedErrors(size_t first, size_t end, std::vector<std::string>& out) const {
        for (size_t i = first; i < end; ++i) AppendErrors(*nested[i], out);
    }

private:
    // Decodes spec[key] into `value` when present; false when absent or wrong.
    template <class T>
    static bool ReadProperty(const Json& spec, std::string_view key, T& value, LoadContext& ctx) {
        auto it = spec.find(key);
        if (it == spec.end()) return false;
        PathScope scope(ctx, key);
        return Decode(ContentNode(&*it), value, ctx);
    }

    Entity* BuildEntity(const Json& spec, Entity* parent, LoadContext& ctx) {
        if (!spec.is_object()) {
            ctx.Fail("an entity object", ContentNode(&spec));
            return nullptr;
        }
        for (auto it = spec.begin(); it != spec.end(); ++it)
            if (!IsEntityKey(it.key())) {
                PathScope scope(ctx, it.key());
                ctx.FailWith("expected an entity key (" + EntityKeyList() + "), got " + QuoteForMessage(it.key()));
            }

        std::string name(DEFAULT_ENTITY_NAME);
        ReadProperty(spec, "name", name, ctx);
        Entity* entity = world ? world->CreateEntity(name, parent) : nullptr;

        if (std::string tag; ReadProperty(spec, "tag", tag, ctx) && entity) entity->SetTag(std::move(tag));
        if (int layer = 0; ReadProperty(spec, "layer", layer, ctx)) {
            if (layer < 0 || layer >= LAYER_COUNT) {
                PathScope scope(ctx, "layer");
                ctx.Fail("a layer from 0 to 31", ContentNode(&spec["layer"]));
            } else if (entity) {
                entity->SetLayer(layer);
            }
        }
        if (glm::vec3 position(0.0f); ReadProperty(spec, "position", position, ctx) && entity)
            entity->SetLocalPosition(position);
        if (glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f); ReadProperty(spec, "rotation", rotation, ctx) && entity)
            entity->SetLocalRotation(rotation);
        if (glm::vec3 scale(1.0f); ReadProperty(spec, "scale", scale, ctx) && entity) entity->SetLocalScale(scale);

        if (auto list = spec.find("components"); list != spec.end()) {
            PathScope scope(ctx, "components");
            if (!list->is_array())
                ctx.Fail("an array of components", ContentNode(&*list));
            else
                for (size_t i = 0; i < list->size(); ++i) {
                    PathScope item(ctx, i);
                    BuildComponent((*list)[i], entity, ctx);
                }
        }
        if (auto list = spec.find("children"); list != spec.end()) {
            PathScope scope(ctx, "children");
            if (!list->is_array())
                ctx.Fail("an array of entities", ContentNode(&*list));
            else
                for (size_t i = 0; i < list->size(); ++i) {
                    PathScope item(ctx, i);
                    Build((*list)[i], entity, ctx);
                }
        }
        // Last, so the whole subtree exists when it is switched off.
        if (bool active = true; ReadProperty(spec, "active", active, ctx) && entity) entity->SetActive(active);
        return entity;
    }

    void BuildComponent(const Json& spec, Entity* entity, LoadContext& ctx) {
        if (!spec.is_object()) {
            ctx.Fail("a component object {\"type\": ..., fields}", ContentNode(&spec));
            return;
        }
        auto typeIt = spec.find("type");
        if (typeIt == spec.end()) {
            ctx.FailWith("expected a \"type\" naming the component, got an object without one");
            return;
        }
        const ComponentType* type = nullptr;
        {
            PathScope scope(ctx, "type");
            if (!typeIt->is_string()) {
                ctx.Fail("a component type name", ContentNode(&*typeIt));
                return;
            }
            type = registry.Find(typeIt->get_ref<const std::string&>());
            if (!type) {
                ctx.Fail("a registered component type (" + SomeComponentNames(registry) + ")", ContentNode(&*typeIt));
                return;
            }
        }
        std::unique_ptr<Component> component = type->create();
        // Fields are read through the most derived object, as FieldTable registered them.
        void* object = dynamic_cast<void*>(component.get());
        for (auto it = spec.begin(); it != spec.end(); ++it) {
            if (it.key() == "type") continue;
            PathScope scope(ctx, it.key());
            if (const FieldInfo* field = type->FindField(it.key()))
                field->read(object, ContentNode(&*it), ctx);
            else
                ctx.FailWith("expected a field of " + type->name + " (" + DescribeFieldNames(type->fields) + "), got " +
                             QuoteForMessage(it.key()));
        }
        if (entity) entity->AddComponent(std::move(component));
    }

    World* world;
    ComponentRegistry& registry;
    Resources* resources;
    const OriginMap& origins;
    std::string file;
    std::vector<std::unique_ptr<LoadContext>> nested;  // one per nested template built
};
}  // namespace

void ValidateTemplateTree(const Template::Data& data, const std::string& file, ComponentRegistry& registry,
                          Resources* resources, std::vector<std::string>& errors) {
    Builder builder(nullptr, registry, resources, data.origins, file);
    std::unique_ptr<LoadContext> ctx = builder.MakeContext("$");
    ctx->Push("root");
    builder.Build(data.root, nullptr, *ctx);
    AppendErrors(*ctx, errors);
    builder.AppendNestedErrors(0, builder.NestedCount(), errors);
}

Entity* BuildTemplate(World& world, const Template& source, Entity* parent, std::string& error) {
    error.clear();
    const Template::Data& data = source.GetData();
    const std::string file = source.File().string();
    std::vector<std::string> errors;
    Entity* root = nullptr;
    {
        World::ConstructionScope scope(world);
        Builder builder(&world, world.Registry(), &world.GetResources(), data.origins, file);
        std::unique_ptr<LoadContext> ctx = builder.MakeContext("$");
        ctx->Push("root");
        try {
            root = builder.Build(data.root, parent, *ctx);
            if (root) ctx->ResolveReferences([root](std::string_view path) { return root->Find(path); });
        } catch (const nlohmann::json::exception& e) {
            ctx->FailWith(std::string("expected content the loader can read, got ") + e.what());
        }
        AppendErrors(*ctx, errors);
        builder.AppendNestedErrors(0, builder.NestedCount(), errors);
        if (!root && errors.empty()) errors.push_back(file + ": $.root: expected an entity, got nothing built");
        // Before the scope closes, so nothing of a broken copy ever runs.
        if (!errors.empty()) Discard(world, root);
    }
    if (!errors.empty()) {
        error = JoinLines(errors);
        return nullptr;
    }
    return root;
}

bool BuildSceneFile(World& world, Scene& scene, const std::filesystem::path& file) {
    const std::string fileName = file.string();
    Json doc;
    if (std::string error; !ReadContentFile(file, doc, error)) {
        Log::Error(error);
        return false;
    }
    bool ok = true;
    auto report = [&ok](const std::string& line) {
        Log::Error(line);
        ok = false;
    };
    // Entities are made in the loaded scene (World::CreateEntity); any other scene would be
    // filled silently wrong.
    if (&scene != &world.LoadedScene()) {
        report(fileName + ": $: expected to fill the world's loaded scene, got another scene");
        return false;
    }
    if (!doc.is_object()) {
        report(fileName + ": $: expected a scene object {\"name\": ..., \"entities\": [...]}, got " +
               ContentNode(&doc).Describe());
        return false;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "name" && it.key() != "entities")
            report(fileName + ": $" + JsonPathKey(it.key()) + ": expected a scene key (name, entities), got " +
                   QuoteForMessage(it.key()));
    if (auto name = doc.find("name"); name != doc.end() && !name->is_string())
        report(fileName + ": $.name: expected a string, got " + ContentNode(&*name).Describe());
    auto entitiesIt = doc.find("entities");
    if (entitiesIt == doc.end()) return ok;
    if (!entitiesIt->is_array()) {
        report(fileName + ": $.entities: expected an array of entities, got " + ContentNode(&*entitiesIt).Describe());
        return false;
    }
    Json& entities = *entitiesIt;

    struct BuiltRoot {
        Entity* entity = nullptr;
        std::unique_ptr<LoadContext> ctx;
        size_t firstNested = 0;
        size_t endNested = 0;
        bool clean = true;
    };
    OriginMap origins;
    origins.Set("$", {fileName, "$"});
    Resources* resources = &world.GetResources();
    World::ConstructionScope scope(world);
    Builder builder(&world, world.Registry(), resources, origins, fileName);
    std::vector<BuiltRoot> roots;
    try {
        for (size_t i = 0; i < entities.size(); ++i) {
            std::vector<std::string> expandErrors;
            ExpandInstances(entities[i], "$.entities" + JsonPathIndex(i), origins, resources, expandErrors);
            if (!expandErrors.empty()) {
                for (const std::string& line : expandErrors) report(line);
                continue;
            }
            BuiltRoot root;
            root.ctx = builder.MakeContext("$");
            root.ctx->Push("entities");
            root.ctx->Push(i);
            root.firstNested = builder.NestedCount();
            root.entity = builder.Build(entities[i], nullptr, *root.ctx);
            root.endNested = builder.NestedCount();
            std::vector<std::string> nestedErrors;
            builder.AppendNestedErrors(root.firstNested, root.endNested, nestedErrors);
            root.clean = root.entity && !root.ctx->Failed() && nestedErrors.empty();
            roots.push_back(std::move(root));
        }
        // "Canvas/StartButton": the first root built cleanly named "Canvas", then its descendant.
        auto find = [&roots](std::string_view path) -> Entity* {
            const size_t slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            for (const BuiltRoot& root : roots)
                if (root.clean && root.entity->Name() == first) return root.entity->Find(rest);
            return nullptr;
        };
        for (BuiltRoot& root : roots) root.ctx->ResolveReferences(find);
    } catch (const nlohmann::json::exception& e) {
        report(fileName + ": $.entities: expected content the loader can read, got " + e.what());
    }
    for (BuiltRoot& root : roots) {
        std::vector<std::string> errors;
        AppendErrors(*root.ctx, errors);
        builder.AppendNestedErrors(root.firstNested, root.endNested, errors);
        if (errors.empty()) continue;
        for (const std::string& line : errors) report(line);
        Discard(world, root.entity);
    }
    return ok;
}

}  // namespace engine
