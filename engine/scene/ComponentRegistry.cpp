#include "engine/scene/ComponentRegistry.h"

#include <cstdio>

#include "engine/scene/Log.h"
#include "engine/scene/TemplateData.h"

namespace engine {

namespace {
const FieldInfo* FindIn(const std::vector<FieldInfo>& fields, std::string_view name) {
    // The first match wins, so after RegisterDerived an inherited field hides one of the same name
    // added later.
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}
}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const { return FindIn(fields, fieldName); }
const FieldInfo* StructType::FindField(std::string_view fieldName) const { return FindIn(fields, fieldName); }

std::string DescribeFieldNames(const std::vector<FieldInfo>& fields) {
    if (fields.empty()) return "no fields";
    std::vector<std::string> names;
    for (const FieldInfo& f : fields) names.push_back(f.name);
    return JoinNames(names);
}

std::string DescribeRange(const FieldRule& rule, bool several) {
    char text[96];
    std::snprintf(text, sizeof text, "%s from %g to %g", several ? "numbers" : "a number", rule.min, rule.max);
    return text;
}

bool AcceptsRequired(const FieldRule& rule, const ContentNode& node, LoadContext& ctx) {
    if (!rule.required) return true;
    if (node.IsNull() || (node.IsString() && node.AsString().empty()))
        return ctx.Fail("a value (the field is required)", node);
    return true;
}

bool CheckRequiredFields(const std::vector<FieldInfo>& fields, const ContentNode& object, LoadContext& ctx) {
    bool ok = true;
    for (const FieldInfo& f : fields) {
        if (object.Get(f.name)) continue;
        if (f.required)
            ok =
                ctx.FailWith("expected the required field " + QuoteForMessage(f.name) + ", got an object without it") &&
                ok;
        else if (f.whenMissing)
            Log::Warning(ctx.Where() + ": expected the field " + QuoteForMessage(f.name) +
                         ", got an object without it; taken as " + f.whenMissing);
    }
    return ok;
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    // The map's std::less<> lets find compare a string_view directly, without building a string.
    auto it = components.find(name);
    return it == components.end() ? nullptr : &it->second;
}

const StructType* ComponentRegistry::FindStruct(std::type_index type) const {
    auto it = structs.find(type);
    return it == structs.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(components.size());
    for (const auto& [name, type] : components) names.push_back(name);
    return names;  // the map keeps them sorted
}

}  // namespace engine
