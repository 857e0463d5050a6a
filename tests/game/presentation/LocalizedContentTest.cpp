// Every text the content gives in several languages (the labels of every scene and template,
// the unit records' names, specials and hints) has one text per language, each written in its
// language's script: Chinese characters in the Chinese text, none in the Indonesian and English
// ones. A label a builder wrote in two languages only, or a Chinese word left in another
// language, shows here naming its file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/UiGlyphs.h"
#include "game/core/Language.h"

namespace {

using Json = nlohmann::json;

bool HasChineseCharacters(const std::string& text) {
    for (const char32_t c : engine::ui::DecodeUtf8(text))
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// Calls `check` with every per-language list of the document and where it is.
template <typename Check>
void EachPerLanguageList(const Json& node, const std::string& where, const Check& check) {
    if (node.is_object()) {
        const std::string type = node.value("type", "");
        if (type == "LocalizedText" && node.contains("stringText")) check(node["stringText"], where + " LocalizedText");
        if (type == "UnitData")
            for (const char* field : {"names", "specials", "SecretText"})
                if (node.contains(field) && !node[field].empty()) check(node[field], where + " UnitData." + field);
        const std::string name = node.value("name", "");
        for (const auto& [key, child] : node.items())
            EachPerLanguageList(child, name.empty() ? where : where + "/" + name, check);
    } else if (node.is_array()) {
        for (const Json& child : node) EachPerLanguageList(child, where, check);
    }
}

TEST(LocalizedContent, EveryPerLanguageTextHasAllThreeLanguagesInTheirOwnScripts) {
    int lists = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(RAGTAG_TEST_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded()) continue;  // the content check reports broken files
        const std::string file = std::filesystem::relative(entry.path(), RAGTAG_TEST_CONTENT_DIR).string();
        EachPerLanguageList(doc, file, [&lists](const Json& texts, const std::string& where) {
            ++lists;
            ASSERT_EQ(texts.size(), game::LANGUAGE_COUNT) << where << ": " << texts.dump();
            for (const Json& text : texts) ASSERT_TRUE(text.is_string() && !text.get<std::string>().empty()) << where;
            EXPECT_TRUE(HasChineseCharacters(texts[0])) << where << ": the Chinese text " << texts[0];
            EXPECT_FALSE(HasChineseCharacters(texts[1])) << where << ": the Indonesian text " << texts[1];
            EXPECT_FALSE(HasChineseCharacters(texts[2])) << where << ": the English text " << texts[2];
        });
    }
    EXPECT_GT(lists, 100) << "the menu's, the battle screen's and the units' texts were found";
}

}  // namespace
