#pragma once

// Content-loading internals shared by the scene layer's .cpp files. This is the only place
// the JSON library is named; include it from .cpp files only, never from a public header.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/ContentNode.h"
#include "engine/scene/OriginMap.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

namespace engine {

class ComponentRegistry;
struct FieldInfo;
struct TemplatePlan;

// Content files keep their keys in file order, so patches apply and errors list in the order
// the author wrote them.
using Json = nlohmann::ordered_json;

// A template as loaded: one entity tree with its "extends" chain, patches and nested templates
// all applied, checked against the component registry.
struct Template::Data {
    Json root;          // the root entity node
    OriginMap origins;  // where each part of `root` was written (JSON paths start at "$.root")
    // What copies are made from; set once the file has loaded.
    std::shared_ptr<const TemplatePlan> plan;

    const TemplatePlan& Plan() const { return *plan; }
};

// Marks the root of an expanded nested template: references inside it resolve against it.
inline constexpr std::string_view INSTANCE_KEY = "$instance";
// The name of an entity node without "name".
inline constexpr std::string_view DEFAULT_ENTITY_NAME = "Entity";

inline const Json& JsonOf(const ContentNode& node) { return *static_cast<const Json*>(node.Raw()); }

// Path pieces as LoadContext writes them: ".speed", "[\"Hip/Spine:Body\"]", "[2]".
std::string JsonPathKey(std::string_view key);
std::string JsonPathIndex(size_t index);
// A string as it would appear in a file, quoted and escaped (for messages).
std::string QuoteForMessage(std::string_view text);
// `text` of every name, joined by ", ".
std::string JoinNames(const std::vector<std::string>& names);
std::string DescribeFieldNames(const std::vector<FieldInfo>& fields);

// Reads and parses one content file (comments allowed); on failure `error` names the file and
// the parser's position.
bool ReadContentFile(const std::filesystem::path& file, Json& out, std::string& error);
// Parses the text of the content file `fileName` the same way: comments allowed, arrays and
// objects nested at most MAX_CONTENT_DEPTH deep (deeper trees would overflow the stack of the
// recursive steps that follow parsing).
bool ParseContentText(std::string_view text, const std::string& fileName, Json& out, std::string& error);

// A resource path that stays inside the templates folder: relative, '/'-separated, with no
// empty, "." or ".." segment.
bool IsValidTemplatePath(std::string_view path);
// "a -> b -> a" when `path` is being loaded by `resources` right now (a cycle), else "".
std::string LoadingChain(const Resources& resources, std::string_view path);

// Reads, resolves and checks a template file (see Resources::TryLoad).
TemplateLoad LoadTemplateFile(const std::filesystem::path& file, std::string path, ComponentRegistry& registry,
                              Resources* resources);
// Replaces every nested template node ({"template": ...}) at or below `node` (at `nodePath`
// of a merged tree) by the named template's tree with the instance's patches and overrides.
void ExpandInstances(Json& node, const std::string& nodePath, OriginMap& origins, Resources* resources,
                     std::vector<std::string>& errors);
// Reads every entity, component and field of a template tree into the plan its copies are made
// from, so a broken template is reported once, when it loads: then `errors` receives why and
// nullptr is returned. References are resolved too; those that find nothing are kept in the
// plan's errors and reported whenever a copy is asked for.
std::shared_ptr<const TemplatePlan> CompileTemplatePlan(const Template::Data& data, const std::string& file,
                                                        ComponentRegistry& registry, Resources* resources,
                                                        std::vector<std::string>& errors);

}  // namespace engine
