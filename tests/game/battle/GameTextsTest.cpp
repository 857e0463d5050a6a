// The game's texts file: every key the code names has a text in every language and the file
// holds no text the code never shows; a broken file is refused naming the file and the field;
// a language past the file's reads as Indonesian, a missing key shows itself.

#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/UiGlyphs.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"

namespace {

using game::GameTexts;
using game::GameTextsLoad;

const std::filesystem::path FILE_PATH = std::filesystem::path(RAGTAG_TEST_CONTENT_DIR) / GameTexts::FILE;

TEST(GameTexts, EveryKeyTheCodeUsesHasATextInEveryLanguageAndNoTextIsUnused) {
    const GameTextsLoad loaded = GameTexts::Load(FILE_PATH);
    ASSERT_TRUE(loaded.texts) << loaded.error;
    const GameTexts& texts = *loaded.texts;
    ASSERT_EQ(texts.Languages(), (std::vector<std::string>{"Chinese", "Indonesian", "English"}))
        << "in the order of the game's language values";
    std::set<std::string> used;
    for (const std::string_view key : game::text::ALL) {
        SCOPED_TRACE(std::string(key));
        EXPECT_TRUE(used.insert(std::string(key)).second) << "listed twice";
        ASSERT_TRUE(texts.Has(key));
        for (int language = 0; language < static_cast<int>(texts.Languages().size()); ++language)
            EXPECT_FALSE(texts.Get(key, language).empty()) << texts.Languages()[static_cast<size_t>(language)];
    }
    // Every listed key is in the file, so a file with more keys holds a text no code shows.
    EXPECT_EQ(texts.KeyCount(), used.size()) << "the file holds a text no code shows";
}

// Whether `text` holds a character of the CJK ideographs or their punctuation.
bool HasChineseCharacters(std::string_view text) {
    for (const char32_t c : engine::ui::DecodeUtf8(text))
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF)) return true;
    return false;
}

// Whether `text` holds a letter of any script: a text of digits and signs alone ("0.5×") reads
// the same in every language.
bool HasLetters(std::string_view text) {
    for (const char32_t c : engine::ui::DecodeUtf8(text))
        if ((c < 0x80 && std::isalpha(static_cast<int>(c))) || c >= 0x4E00) return true;
    return false;
}

TEST(GameTexts, EachLanguageIsWrittenInItsOwnScript) {
    // A text copied into the wrong language (a Chinese word in the Indonesian game, an English
    // one in the Chinese game) shows here: Chinese texts hold Chinese characters, the others none.
    const GameTextsLoad loaded = GameTexts::Load(FILE_PATH);
    ASSERT_TRUE(loaded.texts) << loaded.error;
    for (const std::string_view key : game::text::ALL) {
        SCOPED_TRACE(std::string(key));
        if (!HasLetters(loaded.texts->Get(key, game::Language::Chinese))) continue;
        EXPECT_TRUE(HasChineseCharacters(loaded.texts->Get(key, game::Language::Chinese)))
            << loaded.texts->Get(key, game::Language::Chinese);
        for (const game::Language language : {game::Language::Indonesia, game::Language::English})
            EXPECT_FALSE(HasChineseCharacters(loaded.texts->Get(key, language))) << loaded.texts->Get(key, language);
    }
}

TEST(GameTexts, ABrokenFileIsRefusedNamingTheFileAndTheField) {
    const struct {
        const char* name;
        const char* json;
        const char* field;  // what the error names besides the file
    } cases[] = {
        {"not JSON", R"({"languages": [)", "expected valid JSON"},
        {"no languages", R"({"texts": {}})", "\"languages\""},
        {"a language without a name", R"({"languages": ["Chinese", 3], "texts": {}})", "\"languages\"[1]"},
        {"no texts", R"({"languages": ["Chinese", "Indonesian"]})", "\"texts\""},
        {"a text missing a language", R"({"languages": ["Chinese", "Indonesian"], "texts": {"a.b": ["甲"]}})",
         "\"texts\".\"a.b\""},
        {"an empty text", R"({"languages": ["Chinese", "Indonesian"], "texts": {"a.b": ["甲", ""]}})",
         "\"texts\".\"a.b\"[1]"},
        {"a text that is no string", R"({"languages": ["Chinese", "Indonesian"], "texts": {"a.b": [1, "B"]}})",
         "\"texts\".\"a.b\"[0]"},
    };
    // Nested deeper than any content may be: refused before the tree is walked.
    const std::string deep = R"({"languages": )" + std::string(300, '[') + std::string(300, ']') + "}";
    const GameTextsLoad tooDeep = GameTexts::Parse(deep, "texts/broken.json");
    EXPECT_FALSE(tooDeep.texts);
    EXPECT_NE(tooDeep.error.find("texts/broken.json: $: expected arrays and objects nested at most"), std::string::npos)
        << tooDeep.error;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GameTextsLoad loaded = GameTexts::Parse(c.json, "texts/broken.json");
        EXPECT_FALSE(loaded.texts);
        EXPECT_NE(loaded.error.find("texts/broken.json: "), std::string::npos) << loaded.error;
        EXPECT_NE(loaded.error.find(c.field), std::string::npos) << loaded.error;
    }
}

TEST(GameTexts, ALanguageIndexPicksItsTextAndAMissingKeyShowsItself) {
    const GameTextsLoad loaded = GameTexts::Parse(
        R"({"languages": ["Chinese", "Indonesian", "Third"], "texts": {"greet": ["你好", "Halo", "Third hello"]}})",
        "texts/three.json");
    ASSERT_TRUE(loaded.texts) << loaded.error;
    const struct {
        int language;
        const char* expected;
    } cases[] = {{0, "你好"}, {1, "Halo"}, {2, "Third hello"}, {3, "Halo"}, {-1, "Halo"}};
    for (const auto& c : cases) EXPECT_EQ(loaded.texts->Get("greet", c.language), c.expected) << c.language;
    EXPECT_EQ(loaded.texts->Get("no.such.key", 1), "no.such.key");
}

}  // namespace
