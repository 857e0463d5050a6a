#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace engine::ui {

// Code points of UTF-8 text; a malformed byte sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// Every code point the font atlas must hold: printable ASCII, Latin-1, and every character of
// every string value in every .json file below `contentDir` (texts switch language at run
// time, so all of them must be there from the start). A file that does not parse is logged
// and skipped. Line breaks and other control characters are left out.
std::set<char32_t> CollectContentCodepoints(const std::filesystem::path& contentDir);

// The same for the string values of one JSON document; false when it does not parse.
bool CollectJsonCodepoints(std::string_view json, std::set<char32_t>& out);

}  // namespace engine::ui
