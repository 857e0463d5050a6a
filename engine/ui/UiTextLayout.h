#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {

// Breaks text into lines no wider than `maxWidth` (infinity: only at '\n'). Lines break after
// spaces and before or after CJK characters (which have no spaces between words), but never
// before closing punctuation (、。，！？）」 ... and ,.!?:;)) nor after an opening bracket
// (（「『【 ... and (): such a break moves one character earlier. A word wider than the line is
// broken between characters. Spaces at a wrap are dropped; spaces after '\n' are kept.
// `advance` gives a character's width in the same units as maxWidth.
std::vector<std::u32string> WrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance);

// True for characters that may start or end a line without a space (CJK ideographs, kana,
// full-width forms and punctuation).
bool BreaksFreely(char32_t c);
// Closing punctuation that must not begin a line / opening brackets that must not end one.
bool MayNotStartLine(char32_t c);
bool MayNotEndLine(char32_t c);

}  // namespace engine::ui
