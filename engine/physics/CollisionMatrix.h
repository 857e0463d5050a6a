#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Bit sets of physics layers (bit n = layer n), used by queries and the collision matrix.
using LayerMask = uint32_t;
constexpr LayerMask ALL_LAYERS = 0xffffffffu;
constexpr LayerMask LayerBit(int layer) { return LayerMask{1} << layer; }

// Which of the 32 physics layers touch each other, and their names. By default every layer
// touches every other. Content keeps it in physics/layers.json:
//   { "layers": ["Default", "", "Ground", ...],          names by index, at most 32
//     "ignore": [["Limbs", "Ground"], ["Effects", "Effects"]] }   pairs that never touch
class CollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    bool Collides(int a, int b) const { return (rows[a] & LayerBit(b)) != 0; }
    void SetCollides(int a, int b, bool value);
    // The layers that `layer` touches.
    LayerMask Row(int layer) const { return rows[layer]; }

    const std::string& Name(int layer) const { return names[layer]; }
    // The layer with this name, or -1.
    int IndexOf(std::string_view name) const;

    // Reads the file; a missing file gives the default silently, a broken one logs one line
    // naming the file and the field and gives the default (every layer touches every other).
    static CollisionMatrix Load(const std::filesystem::path& file);

private:
    std::array<LayerMask, LAYER_COUNT> rows = Filled();
    std::array<std::string, LAYER_COUNT> names;

    static std::array<LayerMask, LAYER_COUNT> Filled() {
        std::array<LayerMask, LAYER_COUNT> all;
        all.fill(ALL_LAYERS);
        return all;
    }
};

}  // namespace engine
