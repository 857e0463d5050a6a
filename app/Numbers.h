#pragma once

#include <charconv>
#include <string_view>

namespace app {

// The length of one frame in runs that step fixed frames (scripted, counted and headless runs).
inline constexpr float FIXED_FRAME_SECONDS = 1.0f / 60.0f;

// Reads `text` as a whole number (or, for a floating-point type, a decimal one) with nothing before or
// after it; false and `out` untouched otherwise.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    T value{};
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return false;
    out = value;
    return true;
}

}  // namespace app
