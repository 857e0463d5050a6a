#include "tools/levelgen/Catalogue.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "game/RegisterGameComponents.h"
#include "game/units/UnitData.h"

namespace levelgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* CATALOGUE = "Managers/UnitDataManager";

// Thrown inside this file only; LoadCatalogue turns it into its result.
struct LoadError {
    std::string text;
};

// Collects the engine's error lines while the catalogue loads (a broken file may be logged
// rather than returned); other lines go on to standard error.
class ErrorLog {
public:
    ErrorLog()
        : previous(engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
              if (level == engine::LogLevel::Error)
                  errors.emplace_back(line);
              else
                  std::fprintf(stderr, "ragtag_levelgen: %s%.*s\n",
                               level == engine::LogLevel::Warning ? "warning: " : "", static_cast<int>(line.size()),
                               line.data());
          })) {}
    ~ErrorLog() { engine::Log::SetSink(std::move(previous)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    // Fails with every collected line, one a line.
    void Check() const {
        if (errors.empty()) return;
        std::string text;
        for (const std::string& line : errors) text += (text.empty() ? "" : "\n") + line;
        throw LoadError{text};
    }

private:
    std::vector<std::string> errors;
    engine::Log::Sink previous;
};

// The enumeration value's content name, or a failure naming the record and the field: the
// game reads any integer into these fields, a value it has no name for is a typing slip.
template <class E>
E Named(E value, const fs::path& file, const std::string& where, const char* field) {
    constexpr auto& names = engine::EnumNames<E>::names;
    const int index = static_cast<int>(value);
    if (index >= 0 && index < static_cast<int>(names.size())) return value;
    std::string expected = "one of";
    for (std::string_view name : names) expected += " \"" + std::string(name) + "\"";
    throw LoadError{file.string() + ": " + where + "." + field + ": expected " + expected + " or its index, got " +
                    std::to_string(index)};
}

UnitRecord Copy(const game::UnitData& data, int faction, const fs::path& file, const std::string& where) {
    UnitRecord record;
    record.name = data.Name();
    record.faction = faction;
    record.price = data.price;
    if (record.price < 0.0)
        throw LoadError{file.string() + ": " + where + ".price: expected a price of 0 or more, got " +
                        std::to_string(data.price)};
    record.health = data.health;
    record.atkDamage = data.atkDamage;
    record.range = Named(data.attackRange, file, where, "attackRange");
    record.targetType = Named(data.targetType, file, where, "targetType");
    record.isSecret = data.isSecret;
    return record;
}

Catalogue Load(const fs::path& contentDir) {
    engine::WorldConfig config;
    config.contentDir = contentDir;  // preferences stay in memory: nothing is saved
    std::unique_ptr<engine::World> made;
    {
        // The world also reads the scene list, which the generator never uses: a content
        // folder without one (the test catalogues) is no error here.
        engine::LogCapture sceneListLines;
        made = std::make_unique<engine::World>(config);
    }
    engine::World& world = *made;
    game::RegisterGameComponents(world.Registry());
    ErrorLog log;

    const fs::path file = world.GetResources().TemplatesDir() / (std::string(CATALOGUE) + ".json");
    const engine::TemplateLoad load = world.GetResources().TryLoad(CATALOGUE);
    if (load.missing) throw LoadError{file.string() + ": expected the unit catalogue, got no file"};
    if (!load.value) throw LoadError{load.error};
    std::string error;
    if (!engine::BuildTemplate(world, *load.value, nullptr, error)) throw LoadError{error};
    log.Check();
    const game::UnitDataManager* manager = game::UnitDataManager::Instance();
    log.Check();
    if (!manager) throw LoadError{file.string() + ": expected a UnitDataManager component, got none"};

    Catalogue catalogue;
    for (int faction = 0; faction < FACTION_COUNT; ++faction) {
        const std::string field = "UnitDataManager." + std::string(FACTION_FIELDS[faction]);
        const std::vector<engine::Ref<game::UnitData>>& entries = *manager->Faction(faction);
        bool buyable = false;
        for (size_t i = 0; i < entries.size(); ++i) {
            const std::string where = field + "[" + std::to_string(i) + "]";
            if (!entries[i]) throw LoadError{file.string() + ": " + where + ": expected a unit record, got none"};
            catalogue.factions[faction].push_back(Copy(*entries[i], faction, file, where));
            buyable = buyable || catalogue.factions[faction].back().price > 0.0;
        }
        if (faction != SECRET_FACTION && !buyable)
            throw LoadError{file.string() + ": " + field + ": expected at least one record with a price above 0, got " +
                            (entries.empty() ? "no records" : "none")};
    }
    return catalogue;
}

}  // namespace

const UnitRecord* Catalogue::Find(int faction, std::string_view name) const {
    if (faction < 0 || faction >= FACTION_COUNT) return nullptr;
    for (const UnitRecord& record : factions[faction])
        if (record.name == name) return &record;
    return nullptr;
}

CatalogueLoad LoadCatalogue(const fs::path& contentDir) {
    CatalogueLoad result;
    try {
        result.catalogue = Load(contentDir);
    } catch (const LoadError& e) {
        result.error = e.text;
    }
    return result;
}

}  // namespace levelgen
