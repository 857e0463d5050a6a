#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How deep arrays and objects may nest in a content file: far past what authors write (about
// 20), far below what the loaders, which walk the tree recursively, can take on their stack.
inline constexpr size_t MAX_CONTENT_DEPTH = 256;

// The deepest nesting of arrays and objects in JSON text (strings and // or /* */ comments
// skipped), counted only up to `limit` + 1 so that a hostile file costs one pass over it.
size_t JsonNestingDepth(std::string_view text, size_t limit);

// A read-only view of one value of a content file. Components declare their fields against
// it, so no game code sees the JSON parser. Valid while the file's parsed data lives (the
// whole of a template load or instantiation).
class ContentNode {
public:
    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    int64_t AsInteger() const;
    std::string AsString() const;

    // Elements of an array (0 for anything else).
    size_t Size() const;
    ContentNode At(size_t index) const;
    // A member of an object; nullopt when absent or when this is not an object.
    std::optional<ContentNode> Get(std::string_view key) const;
    // Member names of an object, in file order.
    std::vector<std::string> Keys() const;
    // A short text of the value for error messages ("\"fast\"", "an object", "[1, 2]").
    std::string Describe() const;

    // For the loader, which holds the parsed data; `json` points at a parsed JSON value.
    explicit ContentNode(const void* json) : json(json) {}
    const void* Raw() const { return json; }

private:
    const void* json;
};

}  // namespace engine
