#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ContentNode.h"
#include "engine/scene/Entity.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"

// Decoders turn one content value into one field. Each returns false after recording an
// error in the context; the field then keeps its default.
namespace engine {

class ComponentRegistry;

bool Decode(const ContentNode& node, bool& out, LoadContext& ctx);
bool Decode(const ContentNode& node, int& out, LoadContext& ctx);
bool Decode(const ContentNode& node, float& out, LoadContext& ctx);
bool Decode(const ContentNode& node, double& out, LoadContext& ctx);
bool Decode(const ContentNode& node, std::string& out, LoadContext& ctx);
bool Decode(const ContentNode& node, glm::vec2& out, LoadContext& ctx);
bool Decode(const ContentNode& node, glm::vec3& out, LoadContext& ctx);
// Colours and 4-vectors: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
bool Decode(const ContentNode& node, glm::vec4& out, LoadContext& ctx);
// Euler angles in degrees [x, y, z] (see Entity::SetLocalEulerDegrees), or {"quat": [x, y, z, w]}.
bool Decode(const ContentNode& node, glm::quat& out, LoadContext& ctx);
bool Decode(const ContentNode& node, TemplateRef& out, LoadContext& ctx);

// Names for an enumeration's values in content files; specialise with a `names` array whose
// index is the value. Without it, enumerations are read as integers.
template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

template <class E>
requires std::is_enum_v<E>
bool Decode(const ContentNode& node, E& out, LoadContext& ctx) {
    if constexpr (HasEnumNames<E>::value) {
        if (node.IsString()) {
            const std::string text = node.AsString();
            int index = 0;
            for (std::string_view name : EnumNames<E>::names) {
                if (name == text) {
                    out = static_cast<E>(index);
                    return true;
                }
                ++index;
            }
            std::string expected = "one of";
            for (std::string_view name : EnumNames<E>::names) expected += " \"" + std::string(name) + "\"";
            return ctx.Fail(expected, node);
        }
    }
    if (!node.IsInteger()) return ctx.Fail("an integer enumeration value", node);
    out = static_cast<E>(node.AsInteger());
    return true;
}

// How a reference field takes its target once the copy it belongs to exists.
template <class T>
void StoreReference(void* field, Object& target) {
    *static_cast<Ref<T>*>(field) = static_cast<T*>(&target);
}
template <class T>
bool IsComponentOf(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

// A reference by path relative to the template root; the entity there, or its first
// component of type T. null (or "") leaves it none.
template <class T>
bool Decode(const ContentNode& node, Ref<T>& out, LoadContext& ctx) {
    if (node.IsNull()) return true;
    if (!node.IsString()) return ctx.Fail("a path to an entity", node);
    const std::string path = node.AsString();
    if (path.empty()) return true;
    if constexpr (std::is_same_v<T, Entity>)
        ctx.DeferReference(path, &out, nullptr, &StoreReference<T>, "an entity");
    else
        ctx.DeferReference(path, &out, &IsComponentOf<T>, &StoreReference<T>,
                           "an entity with a " + std::string(T::StaticTypeName()) + " component");
    return true;
}

// Decodes a registered struct (see ComponentRegistry::RegisterStruct).
bool DecodeStruct(const ContentNode& node, void* out, std::type_index type, LoadContext& ctx);
// LocateIn for a registered struct, through its fields.
void* LocateInStruct(const void* from, void* to, const void* at, std::type_index type,
                     const ComponentRegistry& registry);

template <class T>
concept Decodable = requires(const ContentNode& n, T& v, LoadContext& c) {
    Decode(n, v, c);
};

template <class T>
bool Decode(const ContentNode& node, std::vector<T>& out, LoadContext& ctx);

template <class T>
bool DecodeValue(const ContentNode& node, T& out, LoadContext& ctx) {
    if constexpr (Decodable<T>)
        return Decode(node, out, ctx);
    else
        return DecodeStruct(node, &out, std::type_index(typeid(T)), ctx);
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Where in `to` lies what sits at `at` inside `from` (two values of one field type, `to` a copy
// of `from`); nullptr when `at` is not inside `from`. A reference read into one value is bound
// in its copies through this: by offset inside the value itself, else element by element.
template <class T>
void* LocateIn(const T& from, T& to, const void* at, const ComponentRegistry& registry) {
    const auto begin = reinterpret_cast<std::uintptr_t>(&from);
    const auto where = reinterpret_cast<std::uintptr_t>(at);
    if (where >= begin && where < begin + sizeof(T)) return reinterpret_cast<char*>(&to) + (where - begin);
    if constexpr (IsVector<T>::value) {
        for (size_t i = 0; i < from.size() && i < to.size(); ++i)
            if (void* found = LocateIn(from[i], to[i], at, registry)) return found;
    } else if constexpr (!Decodable<T>) {
        return LocateInStruct(&from, &to, at, std::type_index(typeid(T)), registry);
    }
    return nullptr;
}

// Arrays: every element is decoded; the vector is sized first so references into it stay put.
template <class T>
bool Decode(const ContentNode& node, std::vector<T>& out, LoadContext& ctx) {
    if (!node.IsArray()) return ctx.Fail("an array", node);
    out.assign(node.Size(), T{});
    bool ok = true;
    for (size_t i = 0; i < node.Size(); ++i) {
        PathScope scope(ctx, i);
        ok = DecodeValue(node.At(i), out[i], ctx) && ok;
    }
    return ok;
}

}  // namespace engine
