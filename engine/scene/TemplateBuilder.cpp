#include "engine/scene/TemplateBuilder.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Log.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/TemplatePlan.h"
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

// The entity of `plan` at `path` below entity `from`, found as Entity::Find finds it in a copy.
std::optional<size_t> FindPlanned(const TemplatePlan& plan, size_t from, std::string_view path) {
    size_t index = from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        std::optional<size_t> next;
        for (size_t child : plan.entities[index].children)
            if (plan.entities[child].name == part) {
                next = child;
                break;
            }
        if (!next) return std::nullopt;
        index = *next;
    }
    return index;
}

// Compiles one merged entity tree into a plan: entities with their properties, components with
// their fields read into prototypes, references kept until their scope (the whole tree, or a
// nested template) is bound. Errors land in the context of the scope they belong to.
class PlanCompiler {
public:
    PlanCompiler(ComponentRegistry& registry, Resources* resources, const OriginMap& origins, std::string file)
        : registry(registry),
          resources(resources),
          origins(origins),
          file(std::move(file)),
          plan(std::make_shared<TemplatePlan>()),
          outer(MakeContext("$")) {
        plan->registry = &registry;
    }

    // The context of the tree's own values; push the root's JSON path on it before Compile.
    LoadContext& Outer() { return *outer; }
    void Compile(const Json& node) { Build(node, std::nullopt, *outer); }
    // Binds every nested template's references against its own root.
    void BindNested() {
        for (Nested& n : nested) Bind(*n.ctx, n.root);
    }
    // Binds the tree's own references against its root.
    void BindOuter() {
        if (!plan->entities.empty()) Bind(*outer, 0);
    }
    bool Failed() const {
        if (outer->Failed()) return true;
        for (const Nested& n : nested)
            if (n.ctx->Failed()) return true;
        return false;
    }
    // Every error so far: the tree's own, then each nested template's in the order they were read.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        AppendErrors(*outer, errors);
        for (const Nested& n : nested) AppendErrors(*n.ctx, errors);
        return errors;
    }
    const std::shared_ptr<TemplatePlan>& Plan() const { return plan; }

private:
    struct Nested {
        std::unique_ptr<LoadContext> ctx;
        size_t root;
    };

    // A context whose messages point where each value was written; `prefix` is the merged
    // JSON path its own paths start at.
    std::unique_ptr<LoadContext> MakeContext(const std::string& prefix) const {
        auto ctx = std::make_unique<LoadContext>(file, registry, resources);
        ctx->SetLocator([map = &origins, fallback = file, prefix](const std::string& path) {
            return map->Where(prefix + path.substr(1), fallback);
        });
        return ctx;
    }

    void Bind(LoadContext& ctx, size_t root) {
        for (const PendingReference& p : ctx.TakeReferences()) {
            const std::optional<size_t> target = FindPlanned(*plan, root, p.path);
            if (!target) {
                ctx.FailReference(p, false);
                continue;
            }
            std::optional<size_t> component;
            if (p.accepts) {
                const std::vector<PlannedComponent>& list = plan->entities[*target].components;
                for (size_t i = 0; i < list.size() && !component; ++i)
                    if (p.accepts(*list[i].prototype)) component = i;
                if (!component) {
                    ctx.FailReference(p, true);
                    continue;
                }
            }
            plan->references.push_back({p.owner, p.field, p.store, *target, component});
        }
    }

    // Compiles the entity description whose JSON path is the one on `ctx`, under `parent`.
    std::optional<size_t> Build(const Json& node, std::optional<size_t> parent, LoadContext& ctx) {
        if (!node.is_object() || !node.contains(INSTANCE_KEY)) return BuildEntity(node, parent, ctx);
        // A nested template: its references resolve against its own root.
        std::unique_ptr<LoadContext> inner = MakeContext(ctx.JsonPath());
        LoadContext& innerCtx = *inner;
        const size_t slot = nested.size();
        nested.push_back({std::move(inner), 0});
        std::optional<size_t> entity = BuildEntity(node, parent, innerCtx);
        nested[slot].root = entity.value_or(0);
        return entity;
    }

    // Decodes node[key] into `value` when present; false when absent or wrong.
    template <class T>
    static bool ReadProperty(const Json& node, std::string_view key, T& value, LoadContext& ctx) {
        auto it = node.find(key);
        if (it == node.end()) return false;
        PathScope scope(ctx, key);
        return Decode(ContentNode(&*it), value, ctx);
    }

    std::optional<size_t> BuildEntity(const Json& node, std::optional<size_t> parent, LoadContext& ctx) {
        if (!node.is_object()) {
            ctx.Fail("an entity object", ContentNode(&node));
            return std::nullopt;
        }
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!IsEntityKey(it.key())) {
                PathScope scope(ctx, it.key());
                ctx.FailWith("expected an entity key (" + EntityKeyList() + "), got " + QuoteForMessage(it.key()));
            }

        const size_t index = plan->entities.size();
        plan->entities.emplace_back();
        if (parent) plan->entities[*parent].children.push_back(index);
        PlannedEntity* entity = &plan->entities[index];
        entity->name = std::string(DEFAULT_ENTITY_NAME);
        ReadProperty(node, "name", entity->name, ctx);

        if (std::string tag; ReadProperty(node, "tag", tag, ctx)) entity->tag = std::move(tag);
        if (int layer = 0; ReadProperty(node, "layer", layer, ctx)) {
            if (layer < 0 || layer >= LAYER_COUNT) {
                PathScope scope(ctx, "layer");
                ctx.Fail("a layer from 0 to 31", ContentNode(&node["layer"]));
            } else {
                entity->layer = layer;
            }
        }
        if (glm::vec3 position(0.0f); ReadProperty(node, "position", position, ctx)) entity->position = position;
        if (glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f); ReadProperty(node, "rotation", rotation, ctx))
            entity->rotation = rotation;
        if (glm::vec3 scale(1.0f); ReadProperty(node, "scale", scale, ctx)) entity->scale = scale;

        if (auto list = node.find("components"); list != node.end()) {
            PathScope scope(ctx, "components");
            if (!list->is_array())
                ctx.Fail("an array of components", ContentNode(&*list));
            else
                for (size_t i = 0; i < list->size(); ++i) {
                    PathScope item(ctx, i);
                    BuildComponent((*list)[i], index, ctx);
                }
        }
        if (auto list = node.find("children"); list != node.end()) {
            PathScope scope(ctx, "children");
            if (!list->is_array())
                ctx.Fail("an array of entities", ContentNode(&*list));
            else
                for (size_t i = 0; i < list->size(); ++i) {
                    PathScope item(ctx, i);
                    Build((*list)[i], index, ctx);
                }
        }
        // Children were added: the vector may have moved.
        if (bool active = true; ReadProperty(node, "active", active, ctx)) plan->entities[index].active = active;
        return index;
    }

    void BuildComponent(const Json& node, size_t entity, LoadContext& ctx) {
        if (!node.is_object()) {
            ctx.Fail("a component object {\"type\": ..., fields}", ContentNode(&node));
            return;
        }
        auto typeIt = node.find("type");
        if (typeIt == node.end()) {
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
        std::vector<PlannedComponent>& list = plan->entities[entity].components;
        PlannedComponent planned;
        planned.type = type;
        planned.prototype = type->create();
        // Fields are read through the most derived object, as FieldTable registered them.
        void* object = dynamic_cast<void*>(planned.prototype.get());
        planned.values = object;
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "type") continue;
            PathScope scope(ctx, it.key());
            if (const FieldInfo* field = type->FindField(it.key())) {
                ctx.SetReferenceOwner({entity, list.size(), field});
                field->read(object, ContentNode(&*it), ctx);
                planned.fields.push_back(field);
            } else {
                ctx.FailWith("expected a field of " + type->name + " (" + DescribeFieldNames(type->fields) + "), got " +
                             QuoteForMessage(it.key()));
            }
        }
        CheckRequiredFields(type->fields, ContentNode(&node), ctx);
        list.push_back(std::move(planned));
    }

    ComponentRegistry& registry;
    Resources* resources;
    const OriginMap& origins;
    std::string file;
    std::shared_ptr<TemplatePlan> plan;
    std::unique_ptr<LoadContext> outer;
    std::vector<Nested> nested;  // one per nested template read, in reading order
};
}  // namespace

std::shared_ptr<const TemplatePlan> CompileTemplatePlan(const Template::Data& data, const std::string& file,
                                                        ComponentRegistry& registry, Resources* resources,
                                                        std::vector<std::string>& errors) {
    PlanCompiler compiler(registry, resources, data.origins, file);
    compiler.Outer().Push("root");
    compiler.Compile(data.root);
    if (compiler.Failed()) {
        const std::vector<std::string> found = compiler.Errors();
        errors.insert(errors.end(), found.begin(), found.end());
        return nullptr;
    }
    // References are checked here but reported when a copy is asked for: a template whose
    // references find nothing still loads, and each request for a copy says why there is none.
    compiler.BindNested();
    compiler.BindOuter();
    compiler.Plan()->errors = compiler.Errors();
    if (compiler.Plan()->entities.empty() && compiler.Plan()->errors.empty())
        compiler.Plan()->errors.push_back(file + ": $.root: expected an entity, got nothing built");
    return compiler.Plan();
}

Entity* BuildTemplate(World& world, const Template& source, Entity* parent, std::string& error) {
    error.clear();
    const TemplatePlan& plan = source.GetData().Plan();
    if (!plan.errors.empty()) {
        error = JoinLines(plan.errors);
        return nullptr;
    }
    World::ConstructionScope scope(world);
    std::vector<Entity*> made;
    return MakeCopy(world, plan, parent, made);
}

Entity* BuildTemplateReportingOnce(World& world, const Template& source, Entity* parent) {
    std::string error;
    Entity* copy = BuildTemplate(world, source, parent, error);
    const TemplatePlan& plan = source.GetData().Plan();
    if (!copy && !plan.errorsLogged) {
        plan.errorsLogged = true;
        Log::Error(error);
    }
    return copy;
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
        std::unique_ptr<PlanCompiler> compiler;
        Entity* entity = nullptr;   // nullptr when the root did not compile cleanly
        std::vector<Entity*> made;  // the copy's entities by plan index
    };
    OriginMap origins;
    origins.Set("$", {fileName, "$"});
    Resources* resources = &world.GetResources();
    World::ConstructionScope scope(world);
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
            root.compiler = std::make_unique<PlanCompiler>(world.Registry(), resources, origins, fileName);
            root.compiler->Outer().Push("entities");
            root.compiler->Outer().Push(i);
            root.compiler->Compile(entities[i]);
            root.compiler->BindNested();
            if (!root.compiler->Failed() && !root.compiler->Plan()->entities.empty())
                root.entity = MakeCopy(world, *root.compiler->Plan(), nullptr, root.made);
            roots.push_back(std::move(root));
        }
        // "Canvas/StartButton": the first root built cleanly named "Canvas", then its descendant.
        auto find = [&roots](std::string_view path) -> Entity* {
            const size_t slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
            for (const BuiltRoot& root : roots)
                if (root.entity && root.entity->Name() == first) return root.entity->Find(rest);
            return nullptr;
        };
        // A root's own references name other roots, so they are bound once every root exists;
        // those of a root that did not build are still checked, so each is reported.
        for (BuiltRoot& root : roots) {
            LoadContext& ctx = root.compiler->Outer();
            for (const PendingReference& p : ctx.TakeReferences()) {
                Entity* entity = find(p.path);
                if (!entity) {
                    ctx.FailReference(p, false);
                    continue;
                }
                Object* target = entity;
                if (p.accepts) {
                    target = nullptr;
                    for (const auto& c : entity->Components())
                        if (!c->IsDestroyed() && p.accepts(*c)) {
                            target = c.get();
                            break;
                        }
                    if (!target) {
                        ctx.FailReference(p, true);
                        continue;
                    }
                }
                if (root.entity) p.store(FieldInCopy(*root.compiler->Plan(), root.made, p.owner, p.field), *target);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        report(fileName + ": $.entities: expected content the loader can read, got " + e.what());
    }
    for (BuiltRoot& root : roots) {
        const std::vector<std::string> errors = root.compiler->Errors();
        if (errors.empty()) continue;
        for (const std::string& line : errors) report(line);
        Discard(world, root.entity);
    }
    return ok;
}

}  // namespace engine
