#include "engine/scene/Template.h"

#include <array>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "engine/scene/TemplateData.h"

namespace engine {

Template::Template(std::string path, std::filesystem::path file, std::shared_ptr<const Data> data)
    : path(std::move(path)), file(std::move(file)), data(std::move(data)) {}

Template::~Template() = default;

namespace {
constexpr std::array<std::string_view, 4> FILE_KEYS = {"root", "extends", "set", "add"};
// Entity properties a nested template node may override on the nested root.
constexpr std::array<std::string_view, 7> INSTANCE_OVERRIDES = {"name",     "tag",      "layer", "active",
                                                                "position", "rotation", "scale"};
constexpr std::array<std::string_view, 2> ADD_KEYS = {"children", "components"};

// Where a piece of a patch was written, given its JSON path below the patch's owner
// (".set[\"Hip\"].scale" for a template file, the same below a nested template node).
using AuthoredAt = std::function<ContentOrigin(const std::string& suffix)>;

template <size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

template <size_t N>
std::string ListKeys(const std::array<std::string_view, N>& keys) {
    std::string text;
    for (std::string_view k : keys) text += (text.empty() ? "" : ", ") + std::string(k);
    return text;
}

std::string Describe(const Json& value) { return ContentNode(&value).Describe(); }

std::string At(const ContentOrigin& origin) { return origin.file + ": " + origin.path; }

std::string NameOf(const Json& node) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string(DEFAULT_ENTITY_NAME);
}

// The entity node at `path` (child names joined by '/', "" the root) below `root`, whose merged
// JSON path is `rootPath`; `foundPath` receives the found node's merged path.
Json* FindEntityNode(Json& root, std::string_view path, const std::string& rootPath, std::string& foundPath) {
    Json* node = &root;
    foundPath = rootPath;
    if (path.empty()) return node;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        auto children = node->find("children");
        Json* next = nullptr;
        if (children != node->end() && children->is_array())
            for (size_t i = 0; i < children->size(); ++i)
                if (Json& child = (*children)[i]; child.is_object() && NameOf(child) == segment) {
                    next = &child;
                    foundPath += ".children" + JsonPathIndex(i);
                    break;
                }
        if (!next) return nullptr;
        node = next;
        if (end == path.size()) return node;
        start = end + 1;
    }
}

void ApplySet(Json& root, const std::string& rootPath, OriginMap& origins, const Json& set, const AuthoredAt& authored,
              std::vector<std::string>& errors) {
    if (!set.is_object()) {
        errors.push_back(At(authored(".set")) + ": expected an object of patches by entity path, got " + Describe(set));
        return;
    }
    for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string& key = it.key();
        const std::string where = ".set" + JsonPathKey(key);
        const size_t colon = key.rfind(':');
        const std::string entityPath = key.substr(0, colon);
        const std::string componentType = colon == std::string::npos ? "" : key.substr(colon + 1);
        std::string targetPath;
        Json* target = FindEntityNode(root, entityPath, rootPath, targetPath);
        if (!target) {
            errors.push_back(At(authored(where)) + ": expected a path to an entity of the template, got " +
                             QuoteForMessage(entityPath) + ", which names none");
            continue;
        }
        const Json& patch = it.value();
        if (!patch.is_object()) {
            errors.push_back(At(authored(where)) + ": expected an object of " +
                             (componentType.empty() ? "entity properties" : "component fields") + ", got " +
                             Describe(patch));
            continue;
        }
        if (componentType.empty()) {
            for (auto p = patch.begin(); p != patch.end(); ++p) {
                (*target)[p.key()] = p.value();
                origins.Set(targetPath + JsonPathKey(p.key()), authored(where + JsonPathKey(p.key())));
            }
            continue;
        }
        Json* component = nullptr;
        std::string componentPath;
        if (auto list = target->find("components"); list != target->end() && list->is_array())
            for (size_t i = 0; i < list->size(); ++i)
                if (Json& c = (*list)[i]; c.is_object() && c.contains("type") && c["type"] == componentType) {
                    component = &c;
                    componentPath = targetPath + ".components" + JsonPathIndex(i);
                    break;
                }
        if (!component) {
            errors.push_back(At(authored(where)) + ": expected an entity with a " + componentType + " component, got " +
                             QuoteForMessage(entityPath.empty() ? NameOf(*target) : entityPath) + " without one");
            continue;
        }
        for (auto f = patch.begin(); f != patch.end(); ++f) {
            (*component)[f.key()] = f.value();
            origins.Set(componentPath + JsonPathKey(f.key()), authored(where + JsonPathKey(f.key())));
        }
    }
}

void ApplyAdd(Json& root, const std::string& rootPath, OriginMap& origins, const Json& add, const AuthoredAt& authored,
              std::vector<std::string>& errors) {
    if (!add.is_object()) {
        errors.push_back(At(authored(".add")) + ": expected an object of additions by entity path, got " +
                         Describe(add));
        return;
    }
    for (auto it = add.begin(); it != add.end(); ++it) {
        const std::string where = ".add" + JsonPathKey(it.key());
        std::string targetPath;
        Json* target = FindEntityNode(root, it.key(), rootPath, targetPath);
        if (!target) {
            errors.push_back(At(authored(where)) + ": expected a path to an entity of the template, got " +
                             QuoteForMessage(it.key()) + ", which names none");
            continue;
        }
        const Json& addition = it.value();
        if (!addition.is_object()) {
            errors.push_back(At(authored(where)) +
                             ": expected an object with \"children\" and/or \"components\", got " + Describe(addition));
            continue;
        }
        for (auto a = addition.begin(); a != addition.end(); ++a) {
            const std::string listWhere = where + JsonPathKey(a.key());
            if (!IsOneOf(a.key(), ADD_KEYS)) {
                errors.push_back(At(authored(listWhere)) + ": expected one of " + ListKeys(ADD_KEYS) + ", got " +
                                 QuoteForMessage(a.key()));
                continue;
            }
            if (!a.value().is_array()) {
                errors.push_back(At(authored(listWhere)) + ": expected an array, got " + Describe(a.value()));
                continue;
            }
            Json& list = (*target)[a.key()];
            if (list.is_null()) list = Json::array();
            if (!list.is_array()) {
                errors.push_back(At(authored(listWhere)) + ": expected to add to an array, got " +
                                 QuoteForMessage(a.key()) + " holding " + Describe(list));
                continue;
            }
            for (size_t i = 0; i < a.value().size(); ++i) {
                origins.Set(targetPath + JsonPathKey(a.key()) + JsonPathIndex(list.size()),
                            authored(listWhere + JsonPathIndex(i)));
                list.push_back(a.value()[i]);
            }
        }
    }
}

// Applies a "set" and an "add" (either may be null) to the tree at `root`.
void ApplyPatches(Json& root, const std::string& rootPath, OriginMap& origins, const Json* set, const Json* add,
                  const AuthoredAt& authored, std::vector<std::string>& errors) {
    if (!root.is_object()) return;  // the builder reports a root that is no entity
    // "set" runs before "add", so it cannot reach entities that the same "add" brings in, and
    // "add" must use the names "set" has left.
    if (set) ApplySet(root, rootPath, origins, *set, authored, errors);
    if (add) ApplyAdd(root, rootPath, origins, *add, authored, errors);
}

// Looks a key up without inserting it; null means absent, which the patching code takes as nothing
// to apply.
const Json* Member(const Json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Loads the template named by `value` for "extends" or a nested template node, recording why when it
// cannot be had. `where` is the authored place of the value.
std::shared_ptr<const Template> LoadReferenced(const Json& value, const ContentOrigin& where, Resources* resources,
                                               std::string_view cycleExpectation, std::vector<std::string>& errors) {
    // The string test guards get_ref, which throws on another type.
    if (!value.is_string() || !IsValidTemplatePath(value.get_ref<const std::string&>())) {
        errors.push_back(At(where) +
                         ": expected a template path inside the templates folder (\"weapons/Spear\": relative, no "
                         "\"..\"), got " +
                         Describe(value));
        return nullptr;
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (!resources) {
        errors.push_back(At(where) + ": expected a content folder to look up " + QuoteForMessage(path) +
                         " in, got a file loaded on its own");
        return nullptr;
    }
    // Checked before TryLoad so that the message can name the place of the reference which closes
    // the cycle and the kind of reference it is.
    if (std::string chain = LoadingChain(*resources, path); !chain.empty()) {
        errors.push_back(At(where) + ": expected " + std::string(cycleExpectation) + ", got " + QuoteForMessage(path) +
                         " (" + chain + ")");
        return nullptr;
    }
    TemplateLoad load = resources->TryLoad(path);
    if (load.value) return load.value;
    // A missing file and a broken one are worded differently. The broken one's own messages are
    // appended, so the author also sees the cause inside the referenced template.
    if (load.missing)
        errors.push_back(At(where) + ": expected an existing template, got " + QuoteForMessage(path) + " (no file " +
                         (resources->TemplatesDir() / (path + ".json")).string() + ")");
    else
        errors.push_back(At(where) + ": expected a template that loads, got " + QuoteForMessage(path) +
                         ", which fails:\n" + load.error);
    return nullptr;
}

// Replaces a spec such as {"template": "weapons/Spear", "name": "Left"} by a patched copy of the
// named tree. The work is done on copies, and the node and the outer origins change only in the
// last two steps; on an earlier return the node keeps its "template" key.
void ExpandInstance(Json& node, const std::string& nodePath, OriginMap& origins, Resources* resources,
                    std::vector<std::string>& errors) {
    // Asks the outer map where the spec was written, which may be a file other than the one being
    // loaded, for instance a base template. It reads that map by reference, so its last use must
    // come before the final Graft replaces the entries.
    const AuthoredAt authored = [&origins, &nodePath](const std::string& suffix) {
        return origins.Locate(nodePath + suffix);
    };
    bool ok = true;
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "template" && it.key() != "set" && it.key() != "add" &&
            !IsOneOf(it.key(), INSTANCE_OVERRIDES)) {
            errors.push_back(At(authored(JsonPathKey(it.key()))) + ": expected a key of a nested template (template, " +
                             ListKeys(INSTANCE_OVERRIDES) + ", set, add), got " + QuoteForMessage(it.key()));
            ok = false;
        }
    // Runs even after an unknown key was found, so a bad reference is reported in the same load.
    std::shared_ptr<const Template> nested = LoadReferenced(node["template"], authored(".template"), resources,
                                                            "a template that does not contain itself", errors);
    if (!nested || !ok) return;

    const Template::Data& data = nested->GetData();
    // The loaded template is shared and const, so patches go to a deep copy and other users of it
    // see no change.
    Json copy = data.root;
    OriginMap copyOrigins;
    // For a node at "$.root.children[2]", the nested template's "$.root.children[0]" becomes
    // "$.root.children[2].children[0]".
    copyOrigins.Graft(data.origins, "$.root", nodePath);
    // The list is shared by the whole load and may already hold errors from elsewhere, so only its
    // growth shows that these patches failed.
    const size_t before = errors.size();
    ApplyPatches(copy, nodePath, copyOrigins, Member(node, "set"), Member(node, "add"), authored, errors);
    if (errors.size() != before) return;
    if (!copy.is_object()) return;
    // Applied after the patches, so a "name" written directly in the spec wins over one set
    // through its "set" for the empty path. Keys the spec leaves out keep the nested template's
    // values.
    for (std::string_view key : INSTANCE_OVERRIDES)
        if (const Json* value = Member(node, key)) {
            copy[std::string(key)] = *value;
            copyOrigins.Set(nodePath + JsonPathKey(key), authored(JsonPathKey(key)));
        }
    // Records the directly named template; if the nested root was itself an instance of another
    // template, this overwrites the path it carried.
    copy[std::string(INSTANCE_KEY)] = nested->Path();
    // Takes the place of what the outer map held at and below the node, including the origins of
    // the spec's own keys.
    origins.Graft(copyOrigins, nodePath, nodePath);
    node = std::move(copy);
}
}  // namespace

// Works from the top down: the node is expanded first and the children of the result are walked
// after it, so a spec that came in through the nested "add" is expanded too. A node without
// "template" is not replaced itself, which is why a second run leaves expanded parts as they are.
void ExpandInstances(Json& node, const std::string& nodePath, OriginMap& origins, Resources* resources,
                     std::vector<std::string>& errors) {
    if (!node.is_object()) return;
    if (node.contains("template")) ExpandInstance(node, nodePath, origins, resources, errors);
    if (node.contains("template")) return;  // left as it was: the error is recorded
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return;
    // The index in the path must match the position in the array, since origins are looked up by
    // that path.
    for (size_t i = 0; i < children->size(); ++i)
        ExpandInstances((*children)[i], nodePath + ".children" + JsonPathIndex(i), origins, resources, errors);
}

bool ReadContentFile(const std::filesystem::path& file, Json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": expected a readable content file, got none";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseContentText(text.view(), file.string(), out, error);
}

bool ParseContentText(std::string_view text, const std::string& fileName, Json& out, std::string& error) {
    if (JsonNestingDepth(text, MAX_CONTENT_DEPTH) > MAX_CONTENT_DEPTH) {
        error = fileName + ": $: expected arrays and objects nested at most " + std::to_string(MAX_CONTENT_DEPTH) +
                " deep, got deeper";
        return false;
    }
    try {
        // Comments are allowed so authors can note why a value is what it is.
        out = Json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the id.
        std::string what = e.what();
        if (size_t close = what.find("] "); what.starts_with("[json.exception.") && close != std::string::npos)
            what = what.substr(close + 2);
        error = fileName + ": $: expected valid JSON, got " + what;
        return false;
    }
    return true;
}

// On failure the result has no value, and its error holds the messages joined by line breaks.
// `resources` may be null, in which case a file that refers to other templates is refused. Caching
// and the loading stack are left to the caller.
TemplateLoad LoadTemplateFile(const std::filesystem::path& file, std::string path, ComponentRegistry& registry,
                              Resources* resources) {
    TemplateLoad result;
    Json doc;
    if (!ReadContentFile(file, doc, result.error)) return result;

    const std::string fileName = file.string();
    // Places in this file are the suffix below "$": ".extends" becomes "$.extends".
    const AuthoredAt authored = [&fileName](const std::string& suffix) {
        return ContentOrigin{fileName, "$" + suffix};
    };
    std::vector<std::string> errors;
    auto data = std::make_shared<Template::Data>();
    // JSON access with an unexpected type throws; the handler turns that into one more recorded
    // error, so the caller still gets an ordinary failed load.
    try {
        if (!doc.is_object()) {
            errors.push_back(fileName + ": $: expected a template object with \"root\" or \"extends\", got " +
                             Describe(doc));
        } else {
            // An unknown key does not stop the loading of the root or base, but it does keep the
            // patches and the plan from running.
            for (auto it = doc.begin(); it != doc.end(); ++it)
                if (!IsOneOf(it.key(), FILE_KEYS))
                    errors.push_back(At(authored(JsonPathKey(it.key()))) + ": expected a template key (" +
                                     ListKeys(FILE_KEYS) + "), got " + QuoteForMessage(it.key()));
            const Json* root = Member(doc, "root");
            const Json* extends = Member(doc, "extends");
            if (root && extends) {
                errors.push_back(fileName + ": $: expected either \"root\" or \"extends\", got both");
            } else if (!root && !extends) {
                errors.push_back(fileName +
                                 ": $: expected a \"root\" entity or an \"extends\" template path, got neither");
            } else if (root) {
                data->root = *root;
                // One entry is enough for the whole tree, as a lookup falls back to the nearest
                // recorded ancestor.
                data->origins.Set("$.root", {fileName, "$.root"});
                // Nested templates are expanded before the patches, so this file's "set" and "add"
                // can address entities inside them.
                ExpandInstances(data->root, "$.root", data->origins, resources, errors);
            } else if (auto base = LoadReferenced(*extends, authored(".extends"), resources,
                                                  "a template outside its own extends chain", errors)) {
                // The base was already expanded and patched by its own load, so a chain of
                // "extends" is resolved one level at a time. Copying its origins along keeps
                // inherited values pointing at the file that wrote them.
                data->root = base->GetData().root;
                data->origins = base->GetData().origins;
            }
            // Patching a tree that failed to load or expand would add misleading errors about
            // entities not found.
            if (errors.empty()) {
                ApplyPatches(data->root, "$.root", data->origins, Member(doc, "set"), Member(doc, "add"), authored,
                             errors);
                // The patches may have brought in new nested specs, which need expanding before
                // the plan is compiled. This runs even if a patch failed, so errors in those specs
                // are reported too.
                ExpandInstances(data->root, "$.root", data->origins, resources, errors);
            }
            if (errors.empty()) data->plan = CompileTemplatePlan(*data, fileName, registry, resources, errors);
        }
    } catch (const nlohmann::json::exception& e) {
        errors.push_back(fileName + ": $: expected content the loader can read, got " + e.what());
    }
    if (!errors.empty()) {
        // The break goes before each message except the first, so the text does not end in one.
        for (size_t i = 0; i < errors.size(); ++i) result.error += (i ? "\n" : "") + errors[i];
        return result;
    }
    result.value = std::make_shared<const Template>(std::move(path), file, std::move(data));
    return result;
}

}  // namespace engine
