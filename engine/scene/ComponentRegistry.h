#pragma once

#include <cassert>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Decode.h"

namespace engine {

class ComponentRegistry;

// What content may hold in a field beyond its type. A value outside the rule is a load error
// naming the file and the field, like a value of the wrong type.
struct FieldRule {
    // Bounds, both included, of the field's numbers: the value of a number field, every
    // element of a vector (glm::vec2/3/4). Any other field type takes no bounds.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    // The field must be written in every object of its type, and not as null or "".
    bool required = false;
    // Not required, but expected: an object without the field is logged as a warning that
    // names the file, the field and this text, what its default stands for ("no enemies").
    const char* whenMissing = nullptr;

    bool HasRange() const {
        return min > -std::numeric_limits<double>::infinity() || max < std::numeric_limits<double>::infinity();
    }
};
inline FieldRule InRange(double min, double max) { return FieldRule{min, max, false}; }
inline FieldRule Required() { return FieldRule{.required = true}; }
inline FieldRule Expected(const char* whenMissing) { return FieldRule{.whenMissing = whenMissing}; }

// Field types whose numbers a FieldRule bounds: numbers (not bool) and glm vectors.
template <class M>
constexpr bool HAS_NUMBERS = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
template <glm::length_t L, class V, glm::qualifier Q>
constexpr bool HAS_NUMBERS<glm::vec<L, V, Q>> = true;
// Whether every number of a decoded value (of a HAS_NUMBERS type) lies in [min, max].
template <class M>
bool NumbersWithin(const M& value, double min, double max) {
    if constexpr (std::is_arithmetic_v<M>) {
        return static_cast<double>(value) >= min && static_cast<double>(value) <= max;
    } else {
        for (glm::length_t i = 0; i < M::length(); ++i)
            if (!NumbersWithin(value[i], min, max)) return false;
        return true;
    }
}
// "a number from 0 to 1e+06" / "numbers from -1000 to 1000" for a rule's bounds.
std::string DescribeRange(const FieldRule& rule, bool several);
// Checks a value about to be read into a field of `rule`; false (with the error recorded) when
// a required field holds null or "".
bool AcceptsRequired(const FieldRule& rule, const ContentNode& node, LoadContext& ctx);

// One serialisable field: its name in content files, how to read it into an object, and how
// copies of a template take it over from the object it was read into once.
struct FieldInfo {
    std::string name;
    bool required = false;              // see FieldRule::required
    const char* whenMissing = nullptr;  // see FieldRule::whenMissing
    std::function<bool(void* object, const ContentNode&, LoadContext&)> read;
    // Assigns this field of `from` to `to`, two objects of the registered type.
    std::function<void(void* to, const void* from)> copy;
    // Where in `to` lies what sits at `at` inside this field of `from` (after `copy`); nullptr
    // when `at` is not inside it. Binds a reference read into one object in a copy of it.
    std::function<void*(const void* from, void* to, const void* at, const ComponentRegistry&)> locate;
};

// What templates need to know of a component class: how to make one and its fields.
struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view fieldName) const;
};

// A plain struct read as a JSON object inside a component field (a list of descriptors, say).
struct StructType {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(std::string_view fieldName) const;
};

// Adds fields to a registered type; returned by ComponentRegistry::Register / RegisterStruct.
template <class T, class Info>
class FieldTable {
public:
    explicit FieldTable(Info& info) : info(info) {}

    // A member field read with its Decode overload (or as a registered struct), within `rule`.
    template <class M>
    FieldTable& Field(std::string name, M T::*member, FieldRule rule = {}) {
        assert(!rule.HasRange() || HAS_NUMBERS<M>);
        info.fields.push_back({std::move(name), rule.required, rule.whenMissing,
                               [member, rule](void* object, const ContentNode& node, LoadContext& ctx) {
                                   M& field = static_cast<T*>(object)->*member;
                                   if (!AcceptsRequired(rule, node, ctx)) return false;
                                   if constexpr (HAS_NUMBERS<M>) {
                                       // Read aside, so a value out of bounds never reaches the field.
                                       M value = field;
                                       if (!DecodeValue(node, value, ctx)) return false;
                                       if (!NumbersWithin(value, rule.min, rule.max))
                                           return ctx.Fail(DescribeRange(rule, !std::is_arithmetic_v<M>), node);
                                       field = value;
                                       return true;
                                   } else {
                                       return DecodeValue(node, field, ctx);
                                   }
                               },
                               [member](void* to, const void* from) {
                                   static_cast<T*>(to)->*member = static_cast<const T*>(from)->*member;
                               },
                               [member](const void* from, void* to, const void* at, const ComponentRegistry& registry) {
                                   return LocateIn(static_cast<const T*>(from)->*member, static_cast<T*>(to)->*member,
                                                   at, registry);
                               }});
        return *this;
    }
    // Takes over every field of an already registered base class.
    template <class Base>
    FieldTable& Inherit(const Info& base) {
        const auto asBase = [](void* object) -> void* { return static_cast<Base*>(static_cast<T*>(object)); };
        const auto asConstBase = [](const void* object) -> const void* {
            return static_cast<const Base*>(static_cast<const T*>(object));
        };
        for (const FieldInfo& f : base.fields)
            info.fields.push_back({f.name, f.required, f.whenMissing,
                                   [read = f.read, asBase](void* object, const ContentNode& node, LoadContext& ctx) {
                                       return read(asBase(object), node, ctx);
                                   },
                                   [copy = f.copy, asBase, asConstBase](void* to, const void* from) {
                                       copy(asBase(to), asConstBase(from));
                                   },
                                   [locate = f.locate, asBase, asConstBase](const void* from, void* to, const void* at,
                                                                            const ComponentRegistry& registry) {
                                       return locate(asConstBase(from), asBase(to), at, registry);
                                   }});
        return *this;
    }

private:
    Info& info;
};

// Records an error for each required field (FieldRule::required) that `object`, the content
// object of one component or struct, does not name, and logs a warning for each expected one
// (FieldRule::whenMissing). False when a required one is missing.
bool CheckRequiredFields(const std::vector<FieldInfo>& fields, const ContentNode& object, LoadContext& ctx);

// The table of component classes and structs that content files may name. Each module
// registers its classes once at start-up (see the Register*Components functions).
class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();

    // Registers (or re-registers) T under T::StaticTypeName(); T must be default-constructible.
    // Register every type before templates load: a loaded template keeps its types and fields.
    template <class T>
    FieldTable<T, ComponentType> Register() {
        ComponentType& type = components[std::string(T::StaticTypeName())];
        type = ComponentType{std::string(T::StaticTypeName()), [] { return std::make_unique<T>(); }, {}};
        return FieldTable<T, ComponentType>(type);
    }
    // Registers T for content under `name`, with fields copied from registered base `Base`.
    template <class T, class Base>
    FieldTable<T, ComponentType> RegisterDerived() {
        const ComponentType* base = Find(Base::StaticTypeName());
        auto table = Register<T>();
        if (base) table.template Inherit<Base>(*base);
        return table;
    }
    template <class S>
    FieldTable<S, StructType> RegisterStruct(std::string name) {
        StructType& type = structs[std::type_index(typeid(S))];
        type = StructType{std::move(name), {}};
        return FieldTable<S, StructType>(type);
    }

    // nullptr when no component class has this name.
    const ComponentType* Find(std::string_view name) const;
    const StructType* FindStruct(std::type_index type) const;
    // Every registered component name, sorted (for "did you mean" lists in errors).
    std::vector<std::string> Names() const;

private:
    std::map<std::string, ComponentType, std::less<>> components;
    std::map<std::type_index, StructType> structs;
};

}  // namespace engine
