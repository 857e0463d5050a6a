#include "game/presentation/GameTexts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/scene/Log.h"
#include "engine/scene/TemplateData.h"
#include "engine/scene/World.h"
#include "game/core/Database.h"

namespace game {

namespace {

using Json = engine::Json;

const engine::World* World() { return engine::World::Current(); }

GameTextsLoad Failed(std::string_view file, const std::string& what) {
    return {std::nullopt, std::string(file) + ": " + what};
}

}  // namespace

GameTextsLoad GameTexts::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failed(file.string(), "cannot be read");
    std::ostringstream contents;
    contents << in.rdbuf();
    return Parse(contents.str(), file.string());
}

GameTextsLoad GameTexts::Parse(std::string_view json, std::string_view fileName) {
    Json doc;
    if (std::string error; !engine::ParseContentText(json, std::string(fileName), doc, error))
        return GameTextsLoad{std::nullopt, error};
    if (!doc.is_object()) return Failed(fileName, "expected an object at the top");
    GameTexts table;
    table.file = std::string(fileName);

    const auto languages = doc.find("languages");
    if (languages == doc.end() || !languages->is_array() || languages->empty())
        return Failed(fileName, "\"languages\": expected a list of the languages' names");
    for (size_t i = 0; i < languages->size(); ++i) {
        const Json& name = (*languages)[i];
        if (!name.is_string() || name.get<std::string>().empty())
            return Failed(fileName, "\"languages\"[" + std::to_string(i) + "]: expected a name");
        table.languages.push_back(name.get<std::string>());
    }

    const auto texts = doc.find("texts");
    if (texts == doc.end() || !texts->is_object())
        return Failed(fileName, "\"texts\": expected an object of texts by key");
    for (const auto& [key, entry] : texts->items()) {
        const std::string field = "\"texts\".\"" + key + "\"";
        if (!entry.is_array() || entry.size() != table.languages.size())
            return Failed(fileName, field + ": expected a list of " + std::to_string(table.languages.size()) +
                                        " texts, one per language");
        std::vector<std::string> perLanguage;
        for (size_t i = 0; i < entry.size(); ++i) {
            if (!entry[i].is_string() || entry[i].get<std::string>().empty())
                return Failed(fileName,
                              field + "[" + std::to_string(i) + "]: expected the text in " + table.languages[i]);
            perLanguage.push_back(entry[i].get<std::string>());
        }
        table.texts.emplace(key, std::move(perLanguage));
    }
    return {std::move(table), {}};
}

const GameTexts& GameTexts::Of(const engine::World& world) {
    // One table, for the world that asked last: a new world (a test, a restarted game) reads
    // its own content again.
    static uint64_t loadedFor = 0;
    static GameTexts table;
    if (loadedFor != world.Serial()) {
        loadedFor = world.Serial();
        const std::filesystem::path file = world.ContentDir() / FILE;
        // A world without content (a hand-built test world) has no texts: each shows its key.
        GameTextsLoad loaded = world.ContentDir().empty() ? GameTextsLoad{} : Load(file);
        if (loaded.texts) {
            table = std::move(*loaded.texts);
        } else {
            if (!loaded.error.empty()) engine::Log::Error(loaded.error + "; texts show their keys");
            table = GameTexts();
            table.file = file.string();
        }
    }
    return table;
}

std::string_view GameTexts::Get(std::string_view key, int index) const {
    const auto it = texts.find(key);
    if (it == texts.end()) {
        if (reportedMissing.insert(std::string(key)).second)
            engine::Log::Warning(file + ": no text \"" + std::string(key) + "\"; its key is shown");
        return key;
    }
    const std::vector<std::string>& perLanguage = it->second;
    const int count = static_cast<int>(perLanguage.size());
    // As everywhere in the game, a value that names no language reads as Indonesian.
    if (index < 0 || index >= count) index = std::min(static_cast<int>(TextIndex(Language{index})), count - 1);
    return perLanguage[static_cast<size_t>(index)];
}

std::string_view GameText(std::string_view key, Language language) {
    const engine::World* world = engine::World::Current();
    return world ? GameTexts::Of(*world).Get(key, language) : key;
}

std::string_view GameText(std::string_view key) {
    const Database* db = World() ? Database::Instance() : nullptr;
    return GameText(key, db ? db->currentLanguage : Language::Chinese);
}

}  // namespace game
