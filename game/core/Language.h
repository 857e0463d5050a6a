#pragma once

#include <cstddef>

namespace game {

// Language of all texts. Chinese and Indonesian keep the values stored files already hold;
// English is the third. A stored value that names none of them reads as Indonesian, as it
// always has (see TextIndex).
enum class Language : int { Chinese = 0, Indonesia = 1, English = 2 };

// How many languages every text is written in.
inline constexpr size_t LANGUAGE_COUNT = 3;

// The index of `language` in a list of one text per language: its value for the three known
// languages, Indonesian's for any other stored value.
constexpr size_t TextIndex(Language language) {
    const int value = static_cast<int>(language);
    return value >= 0 && value < static_cast<int>(LANGUAGE_COUNT) ? static_cast<size_t>(value) : 1;
}

}  // namespace game
