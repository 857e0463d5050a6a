#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Language.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

struct GameTextsLoad;

// The texts the game's code shows, by key, one entry per language, read from one content file
// (`content/texts/game-texts.json`, see TextKeys.h for the keys the code uses). Language 0 is
// Chinese, 1 Indonesian, 2 English; every text has an entry for each language the file lists.
class GameTexts {
public:
    // The file's place under a content folder.
    static constexpr std::string_view FILE = "texts/game-texts.json";

    // Reads and checks a texts file: "languages" is a non-empty list of names, "texts" an object
    // whose every value is a list of one non-empty string per language.
    static GameTextsLoad Load(const std::filesystem::path& file);
    // The same from the file's text; `fileName` names it in errors.
    static GameTextsLoad Parse(std::string_view json, std::string_view fileName);

    // The table of the world's content, loaded on first use (per world). A file that is missing
    // or wrong logs one line and gives an empty table, whose every text shows its key; a world
    // without a content folder gets that table silently.
    static const GameTexts& Of(const engine::World& world);

    // The text of `key` in language `index` (an index that names no language reads as
    // language 1, as the game reads any stored language but 0). A key the table lacks logs one line, the first
    // time it is asked for, and shows the key itself.
    std::string_view Get(std::string_view key, int index) const;
    std::string_view Get(std::string_view key, Language language) const { return Get(key, static_cast<int>(language)); }
    bool Has(std::string_view key) const { return texts.find(key) != texts.end(); }
    // How many keys the table holds.
    size_t KeyCount() const { return texts.size(); }
    // Every language's name in its own words, in index order.
    const std::vector<std::string>& Languages() const { return languages; }

private:
    std::string file;  // named in the log
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>, std::less<>> texts;
    mutable std::set<std::string, std::less<>> reportedMissing;
};

// A loaded table, or the one-line error naming the file and the field.
struct GameTextsLoad {
    std::optional<GameTexts> texts;
    std::string error;
};

// The text of `key` in the language Database holds (language 0 without one), from the current
// world's table; the key itself outside a world.
std::string_view GameText(std::string_view key);
// The text of `key` in `language`.
std::string_view GameText(std::string_view key, Language language);

}  // namespace game
