/*
 * Converts between UTF-8 and code points, and gathers the characters a font atlas needs from JSON
 * texts. CollectContentCodepoints feeds each .json file to CollectJsonCodepoints, which parses it
 * and lets Walk pass its strings through DecodeUtf8 into one shared set, so a character used in
 * several files is stored once.
 */
#include "engine/ui/UiGlyphs.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size()) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is consumed, so decoding resumes at the next byte and a valid
            // character after a broken sequence survives. E2 82 41 gives U+FFFD for E2, another
            // for the stray 82, then "A".
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

void AddString(const std::string& s, std::set<char32_t>& out) {
    for (char32_t cp : DecodeUtf8(s))
        if (cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) out.insert(cp);
}

void Walk(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string()) {
        AddString(j.get<std::string>(), out);
    } else if (j.is_array() || j.is_object()) {
        // Iterating a JSON object yields its values, so keys add no characters to the set.
        for (const auto& element : j) Walk(element, out);
    }
}

}  // namespace

bool CollectJsonCodepoints(std::string_view json, std::set<char32_t>& out) {
    // With exceptions turned off, bad JSON comes back as a discarded value; `out` is then left as
    // it was.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded()) return false;
    Walk(parsed, out);
    return true;
}

std::set<char32_t> CollectContentCodepoints(const std::filesystem::path& contentDir) {
    std::set<char32_t> out;
    // These two ranges go in before the folder is looked at, so an empty or missing folder still
    // yields a usable basic set.
    for (char32_t c = 0x20; c < 0x7F; ++c) out.insert(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) out.insert(c);
    std::error_code error;
    if (contentDir.empty() || !std::filesystem::is_directory(contentDir, error)) return out;
    // The error_code forms report a failed directory step without throwing; the walk then stops
    // and keeps what it has gathered.
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        if (!CollectJsonCodepoints(text.str(), out))
            Log::Warning("UI font: " + it->path().string() + " is not valid JSON; its texts are not in the atlas");
    }
    return out;
}

}  // namespace engine::ui
