/*
 * Records which layer pairs touch and reads them from JSON. Load starts with every layer touching
 * every other, takes the names first and then clears the ignored pairs, because those may refer to
 * layers by name. A malformed field discards everything read up to then.
 */
#include "engine/physics/CollisionMatrix.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"

namespace engine {

// Writes both rows, which keeps the matrix symmetric: SetCollides(2, 5, false) clears bit 5 of row
// 2 and bit 2 of row 5. The indices are not checked and must be 0 to 31.
void CollisionMatrix::SetCollides(int a, int b, bool value) {
    if (value) {
        rows[a] |= LayerBit(b);
        rows[b] |= LayerBit(a);
    } else {
        rows[a] &= ~LayerBit(b);
        rows[b] &= ~LayerBit(a);
    }
}

int CollisionMatrix::IndexOf(std::string_view name) const {
    // Layers without a name hold an empty string, so an empty name would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (names[i] == name) return i;
    return -1;
}

namespace {

// The layer a JSON value names: a layer name or a number 0-31.
std::optional<int> LayerOf(const CollisionMatrix& matrix, const nlohmann::json& value) {
    // A number written as 2.0 is not an integer to the JSON library and is refused.
    if (value.is_number_integer()) {
        const int index = value.get<int>();
        if (index >= 0 && index < CollisionMatrix::LAYER_COUNT) return index;
        return std::nullopt;
    }
    if (value.is_string()) {
        const int index = matrix.IndexOf(value.get<std::string>());
        if (index >= 0) return index;
    }
    return std::nullopt;
}

}  // namespace

CollisionMatrix CollisionMatrix::Load(const std::filesystem::path& file) {
    CollisionMatrix matrix;
    std::ifstream in(file, std::ios::binary);
    if (!in) return matrix;
    const std::string where = file.string();
    auto fail = [&](const std::string& field, const std::string& expected) {
        Log::Error(where + ": " + field + ": expected " + expected + "; every layer touches every other");
        // Returns a fresh matrix, not the partly filled one.
        return CollisionMatrix{};
    };
    // With exceptions turned off, a syntax error gives a discarded value, tested on the next line.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return fail("(file)", "a JSON object");
    if (root.contains("layers")) {
        const auto& layers = root["layers"];
        if (!layers.is_array() || layers.size() > LAYER_COUNT) return fail("layers", "an array of at most 32 names");
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) return fail("layers[" + std::to_string(i) + "]", "a name");
            matrix.names[i] = layers[i].get<std::string>();
        }
    }
    if (root.contains("ignore")) {
        const auto& ignore = root["ignore"];
        if (!ignore.is_array()) return fail("ignore", "an array of layer pairs");
        for (size_t i = 0; i < ignore.size(); ++i) {
            const std::string field = "ignore[" + std::to_string(i) + "]";
            const auto& pair = ignore[i];
            if (!pair.is_array() || pair.size() != 2) return fail(field, "a pair of layer names");
            const auto a = LayerOf(matrix, pair[0]);
            const auto b = LayerOf(matrix, pair[1]);
            if (!a) return fail(field + "[0]", "a layer name from \"layers\" or a number 0-31");
            if (!b) return fail(field + "[1]", "a layer name from \"layers\" or a number 0-31");
            matrix.SetCollides(*a, *b, false);
        }
    }
    return matrix;
}

}  // namespace engine
