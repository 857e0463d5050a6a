#include "engine/ui/UiTextLayout.h"

namespace engine::ui {

bool BreaksFreely(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<std::u32string> WrapText(const std::u32string& text, float maxWidth,
                                     const std::function<float(char32_t)>& advance) {
    std::vector<std::u32string> lines;
    std::u32string line;
    float width = 0.0f;
    // The last place the current line may break: index in `line` where the next line starts
    // and the width of the line up to the break (trailing spaces excluded).
    size_t breakAt = std::u32string::npos;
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
    for (char32_t c : text) {
        if (c == U'\n') {
            finish(line);
            line.clear();
            width = 0.0f;
            breakAt = std::u32string::npos;
            continue;
        }
        if (line.empty() && c == U' ' && !lines.empty()) continue;  // no leading space after a wrap
        const float w = advance(c);
        if (c != U' ' && width + w > maxWidth && !line.empty()) {
            if (BreaksFreely(c)) breakAt = line.size();
            if (breakAt == std::u32string::npos || breakAt == 0) breakAt = line.size();
            std::u32string rest = line.substr(breakAt);
            line.resize(breakAt);
            finish(line);
            size_t skip = 0;
            while (skip < rest.size() && rest[skip] == U' ') ++skip;
            line = rest.substr(skip);
            width = trimmedWidth(line);
            breakAt = std::u32string::npos;
        }
        line += c;
        width += w;
        if (c == U' ' || BreaksFreely(c)) breakAt = line.size();
    }
    finish(line);
    return lines;
}

}  // namespace engine::ui
