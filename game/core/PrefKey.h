#pragma once

#include <string_view>

namespace game {

// The name of one stored preference and the type of its value (int or float). The name is
// what the preference file holds, so once shipped it never changes. Database declares every
// key and is the only code that reads or writes them.
template <class T>
struct PrefKey {
    std::string_view name;

    constexpr bool operator==(const PrefKey&) const = default;
};

// The values a stored number is taken with, `lowest` to `highest` both included. A value
// outside them was never written by the game (a hand-edited or damaged file, or progress of a
// longer campaign) and reads as `fallback`, the value a first run starts with.
template <class T>
struct StoredRange {
    T lowest;
    T highest;
    T fallback;

    // False for NaN too.
    constexpr bool Holds(T value) const { return value >= lowest && value <= highest; }
};

}  // namespace game
