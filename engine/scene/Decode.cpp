#include "engine/scene/Decode.h"

#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateData.h"

namespace engine {

namespace {
// Reads an array of exactly `count` numbers into `out`.
bool ReadNumbers(const ContentNode& node, float* out, size_t count) {
    if (!node.IsArray() || node.Size() != count) return false;
    // All elements are checked before the first is written, so a failed read leaves `out`
    // untouched.
    for (size_t i = 0; i < count; ++i)
        if (!node.At(i).IsNumber()) return false;
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(node.At(i).AsNumber());
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" into 0-1 channels.
bool ReadHexColour(const std::string& text, glm::vec4& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Starting from 1 makes the colour opaque when the text has no alpha digits.
    glm::vec4 colour(1.0f);
    // Seven characters give three rounds and nine give four. "#ff8000" yields 255/255 = 1, 128/255
    // = about 0.502, and 0.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
        const int high = HexDigit(text[1 + channel * 2]);
        const int low = HexDigit(text[2 + channel * 2]);
        if (high < 0 || low < 0) return false;
        colour[static_cast<glm::length_t>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = colour;
    return true;
}
}  // namespace

bool Decode(const ContentNode& node, bool& out, LoadContext& ctx) {
    if (!node.IsBool()) return ctx.Fail("true or false", node);
    out = node.AsBool();
    return true;
}

bool Decode(const ContentNode& node, int& out, LoadContext& ctx) {
    if (!node.IsInteger()) return ctx.Fail("an integer", node);
    const int64_t value = node.AsInteger();
    // The comparison is done in 64 bits, before narrowing: 2147483648 is refused here instead of
    // wrapping to a negative int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return ctx.Fail("an integer from -2147483648 to 2147483647", node);
    out = static_cast<int>(value);
    return true;
}

bool Decode(const ContentNode& node, float& out, LoadContext& ctx) {
    if (!node.IsNumber()) return ctx.Fail("a number", node);
    const double value = node.AsNumber();
    // Casting a double beyond the float range is undefined in C++, so a value such as 1e39 must be
    // stopped first. Mere loss of precision is accepted.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        return ctx.Fail("a number in the range of a float", node);
    out = static_cast<float>(value);
    return true;
}

bool Decode(const ContentNode& node, double& out, LoadContext& ctx) {
    if (!node.IsNumber()) return ctx.Fail("a number", node);
    out = node.AsNumber();
    return true;
}

bool Decode(const ContentNode& node, std::string& out, LoadContext& ctx) {
    if (!node.IsString()) return ctx.Fail("a string", node);
    out = node.AsString();
    return true;
}

bool Decode(const ContentNode& node, glm::vec2& out, LoadContext& ctx) {
    float v[2];
    if (!ReadNumbers(node, v, 2)) return ctx.Fail("an array of 2 numbers", node);
    out = glm::vec2(v[0], v[1]);
    return true;
}

bool Decode(const ContentNode& node, glm::vec3& out, LoadContext& ctx) {
    float v[3];
    if (!ReadNumbers(node, v, 3)) return ctx.Fail("an array of 3 numbers", node);
    out = glm::vec3(v[0], v[1], v[2]);
    return true;
}

bool Decode(const ContentNode& node, glm::vec4& out, LoadContext& ctx) {
    // The last element is the default alpha, which stays in place when only three numbers are
    // read.
    float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // A string that is no valid colour falls through; ReadNumbers then refuses it as a non-array,
    // so it ends at the shared message below.
    if (node.IsString() && ReadHexColour(node.AsString(), out)) return true;
    // ReadNumbers wants an exact length, hence the two tries: [0.5, 0, 0] fails the first, passes
    // the second and becomes (0.5, 0, 0, 1).
    if (ReadNumbers(node, v, 4) || ReadNumbers(node, v, 3)) {
        out = glm::vec4(v[0], v[1], v[2], v[3]);
        return true;
    }
    return ctx.Fail("an array of 3 or 4 numbers or a colour \"#rrggbb\" / \"#rrggbbaa\"", node);
}

bool Decode(const ContentNode& node, glm::quat& out, LoadContext& ctx) {
    constexpr std::string_view EXPECTED = "Euler degrees [x, y, z] or {\"quat\": [x, y, z, w]}";
    float v[4];
    // Three bare numbers are Euler angles. Four bare numbers are not taken as a quaternion; they
    // need the "quat" object.
    if (ReadNumbers(node, v, 3)) {
        out = QuatFromEulerDegrees(glm::vec3(v[0], v[1], v[2]));
        return true;
    }
    // Exactly one member is allowed, so an extra key beside "quat" is an error and not silently
    // ignored.
    if (node.IsObject() && node.Keys().size() == 1) {
        if (auto q = node.Get("quat"); q && ReadNumbers(*q, v, 4)) {
            // Content stores w last, while this glm constructor takes it first.
            const glm::quat value(v[3], v[0], v[1], v[2]);
            const float length = glm::length(value);
            // Dividing by a length near zero would give a useless rotation. The negated test also
            // catches NaN, which a plain `length <= 1e-6f` would let through.
            if (!(length > 1e-6f)) {
                PathScope scope(ctx, "quat");
                return ctx.Fail("a quaternion of non-zero length", *q);
            }
            // Content need not be normalised: [0, 0, 0, 2] becomes the identity [0, 0, 0, 1].
            out = value / length;
            return true;
        }
    }
    return ctx.Fail(EXPECTED, node);
}

bool Decode(const ContentNode& node, TemplateRef& out, LoadContext& ctx) {
    // Null and an empty string both mean no template, and both clear a reference that `out`
    // already held.
    if (node.IsNull()) {
        out = TemplateRef();
        return true;
    }
    if (!node.IsString()) return ctx.Fail("a template path (\"weapons/Spear\")", node);
    const std::string path = node.AsString();
    if (path.empty()) {
        out = TemplateRef();
        return true;
    }
    // The form of the path is checked before Resources is asked about it.
    if (!IsValidTemplatePath(path))
        return ctx.Fail("a template path inside the templates folder (no \"..\", not starting with \"/\")", node);
    // Without Resources in the context, existence is not checked and a well-formed path is
    // accepted.
    if (Resources* resources = ctx.GetResources(); resources && !resources->Exists(path))
        return ctx.Fail("the path of an existing template", node);
    out = TemplateRef(path);
    return true;
}

bool DecodeStruct(const ContentNode& node, void* out, std::type_index type, LoadContext& ctx) {
    const StructType* info = ctx.Registry().FindStruct(type);
    if (!info)
        return ctx.FailWith(std::string("this field's type (") + type.name() +
                            ") is not registered with ComponentRegistry::RegisterStruct");
    if (!node.IsObject()) return ctx.Fail("an object (" + info->name + ")", node);
    bool ok = true;
    const Json& object = JsonOf(node);
    for (auto it = object.begin(); it != object.end(); ++it) {
        PathScope scope(ctx, it.key());
        if (const FieldInfo* field = info->FindField(it.key()))
            ok = field->read(out, ContentNode(&*it), ctx) && ok;
        else
            ok = ctx.FailWith("expected a field of " + info->name + " (" + DescribeFieldNames(info->fields) +
                              "), got " + QuoteForMessage(it.key())) &&
                 ok;
    }
    return CheckRequiredFields(info->fields, node, ctx) && ok;
}

// Asks each field in turn whether `at` lies inside it, and returns the matching place in `to` from
// the first that says yes. An unregistered type gives nullptr, the same answer as an address
// outside every field.
void* LocateInStruct(const void* from, void* to, const void* at, std::type_index type,
                     const ComponentRegistry& registry) {
    const StructType* info = registry.FindStruct(type);
    if (!info) return nullptr;
    for (const FieldInfo& field : info->fields)
        if (void* found = field.locate(from, to, at, registry)) return found;
    return nullptr;
}

}  // namespace engine
