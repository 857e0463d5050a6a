#include "engine/scene/ContentNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/TemplateData.h"

namespace engine {

namespace {
const Json& Of(const void* raw) { return *static_cast<const Json*>(raw); }

// At needs something to point to when an index is out of range; a static value outlives the nodes
// made from it.
const Json& NullJson() {
    static const Json null;
    return null;
}

// Arrays longer than this in text are described by their size instead.
constexpr size_t MAX_DESCRIBED_LENGTH = 48;

std::string DescribeScalar(const Json& value) {
    if (value.is_string()) {
        std::string text = value.dump();
        // The limit counts bytes of the quoted, escaped text: 44 are kept, and three dots plus a
        // new closing quote bring it back to 48.
        if (text.size() > MAX_DESCRIBED_LENGTH) text = text.substr(0, MAX_DESCRIBED_LENGTH - 4) + "...\"";
        return text;
    }
    return value.dump();
}
}  // namespace

size_t JsonNestingDepth(std::string_view text, size_t limit) {
    size_t depth = 0, deepest = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // A string runs to the next quote that no backslash escapes.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            i = std::min(text.find('\n', i), text.size());
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

bool ContentNode::IsNull() const { return Of(json).is_null(); }
bool ContentNode::IsBool() const { return Of(json).is_boolean(); }
bool ContentNode::IsNumber() const { return Of(json).is_number(); }

bool ContentNode::IsInteger() const {
    const Json& v = Of(json);
    // Unsigned comes first because is_number_integer is true for it as well; a value above the
    // int64_t maximum would not survive AsInteger.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    if (v.is_number_integer()) return true;
    if (!v.is_number_float()) return false;
    // 2.0 is as good an integer as 2; authors and exporting tools write both.
    const double d = v.get<double>();
    // The bounds sit just inside the int64_t range (about 9.22e18), so the cast in AsInteger is
    // always defined. 2.5 fails the floor test.
    return std::isfinite(d) && d == std::floor(d) && d >= -9.2e18 && d <= 9.2e18;
}

bool ContentNode::IsString() const { return Of(json).is_string(); }
bool ContentNode::IsArray() const { return Of(json).is_array(); }
bool ContentNode::IsObject() const { return Of(json).is_object(); }

bool ContentNode::AsBool() const { return Of(json).is_boolean() && Of(json).get<bool>(); }

double ContentNode::AsNumber() const { return Of(json).is_number() ? Of(json).get<double>() : 0.0; }

int64_t ContentNode::AsInteger() const {
    if (!IsInteger()) return 0;
    const Json& v = Of(json);
    if (v.is_number_float()) return static_cast<int64_t>(v.get<double>());
    return v.get<int64_t>();
}

std::string ContentNode::AsString() const { return Of(json).is_string() ? Of(json).get<std::string>() : std::string(); }

size_t ContentNode::Size() const { return Of(json).is_array() ? Of(json).size() : 0; }

ContentNode ContentNode::At(size_t index) const {
    const Json& v = Of(json);
    if (!v.is_array() || index >= v.size()) return ContentNode(&NullJson());
    return ContentNode(&v[index]);
}

std::optional<ContentNode> ContentNode::Get(std::string_view key) const {
    const Json& v = Of(json);
    if (!v.is_object()) return std::nullopt;
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return ContentNode(&*it);
}

std::vector<std::string> ContentNode::Keys() const {
    std::vector<std::string> keys;
    const Json& v = Of(json);
    if (!v.is_object()) return keys;
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
    return keys;
}

std::string ContentNode::Describe() const {
    const Json& v = Of(json);
    if (v.is_object()) return v.empty() ? "an empty object" : "an object";
    if (!v.is_array()) return DescribeScalar(v);
    std::string text = "[";
    for (size_t i = 0; i < v.size(); ++i) {
        // Clearing the text marks the array as too complex or too long to spell out. It starts as
        // "[", so it is empty below only for that reason: [1, 2] is written out, [[1], [2]]
        // becomes "an array of 2 elements", and an empty array gives "[]".
        if (v[i].is_structured()) {
            text.clear();
            break;
        }
        if (i > 0) text += ", ";
        text += DescribeScalar(v[i]);
        if (text.size() > MAX_DESCRIBED_LENGTH) {
            text.clear();
            break;
        }
    }
    if (text.empty()) return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " element" : " elements");
    return text + "]";
}

}  // namespace engine
