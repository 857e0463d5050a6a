#include "engine/ui/UiTextLayout.h"

#include <string_view>

namespace engine::ui {

bool BreaksFreely(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool MayNotStartLine(char32_t c) {
    static constexpr std::u32string_view closing = U"、。，．！？：；）」』】〕〉》ー…,.!?:;)";
    return closing.find(c) != std::u32string_view::npos;
}

bool MayNotEndLine(char32_t c) {
    static constexpr std::u32string_view opening = U"（「『【〔〈《(";
    return opening.find(c) != std::u32string_view::npos;
}

std::vector<std::u32string> WrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    std::vector<std::u32string> lines;
    std::u32string line;
    float width = 0.0f;
    // The last place the current line may break: index in `line` where the next line starts.
    size_t breakAt = std::u32string::npos;
    // The current line was started by a wrap (its leading spaces are dropped), not by '\n'.
    bool wrapped = false;
    auto trimmedWidth = [&](const std::u32string& s) {
        float w = 0.0f;
        size_t end = s.size();
        while (end > 0 && s[end - 1] == U' ') --end;
        for (size_t i = 0; i < end; ++i) w += advance(s[i]);
        return w;
    };
    auto finish = [&](std::u32string s) {
        while (!s.empty() && s.back() == U' ') s.pop_back();
        lines.push_back(std::move(s));
    };
    // May the line break between its last character and `next`? After a run of spaces, or
    // next to a CJK character, unless `next` is closing punctuation or the line ends with an
    // opening bracket.
    auto mayBreakBefore = [&](char32_t next) {
        if (line.empty() || next == U' ' || MayNotStartLine(next) || MayNotEndLine(line.back())) return false;
        return line.back() == U' ' || BreaksFreely(line.back()) || BreaksFreely(next);
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            finish(line);
            line.clear();
            width = 0.0f;
            breakAt = std::u32string::npos;
            wrapped = false;
            continue;
        }
        if (line.empty() && c == U' ' && wrapped) continue;  // no leading space after a wrap
        const float w = advance(c);
        const bool breakHere = mayBreakBefore(c);
        if (c != U' ' && width + w > maxWidth && !line.empty()) {
            if (breakHere) breakAt = line.size();
            if (breakAt == std::u32string::npos || breakAt == 0) breakAt = line.size();
            std::u32string rest = line.substr(breakAt);
            line.resize(breakAt);
            finish(line);
            size_t skip = 0;
            while (skip < rest.size() && rest[skip] == U' ') ++skip;
            line = rest.substr(skip);
            width = trimmedWidth(line);
            breakAt = std::u32string::npos;
            wrapped = true;
        } else if (breakHere) {
            breakAt = line.size();
        }
        line += c;
        width += w;
    }
    finish(line);
    return lines;
}

}  // namespace engine::ui
