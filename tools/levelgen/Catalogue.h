#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelgen {

// The factions in catalogue order; 6 is the secret faction, never bought in the shop.
constexpr int FACTION_COUNT = 7;
constexpr int SECRET_FACTION = 6;
// The faction arrays of the catalogue component, by faction index.
constexpr std::array<std::string_view, FACTION_COUNT> FACTION_FIELDS = {
    "classicUnit", "natureUnit", "militaryUnits", "oceanicUnit", "technologyUnit", "mythicalUnit", "secretUnits"};
// Short names for the summary table.
constexpr std::array<std::string_view, FACTION_COUNT> FACTION_NAMES = {"classic",    "nature",   "military", "oceanic",
                                                                       "technology", "mythical", "secret"};

// The range class of a unit type, as the unit records name it.
enum class Range { Melee = 0, Medium = 1, Long = 2, Unknown = 3 };

// What the level designer needs of one unit type record.
struct UnitRecord {
    std::string name;  // the record's entity name: the key a level entry names
    int faction = 0;
    double price = 0.0;  // 0: not available yet, never placed in a level
    int health = 0;
    double atkDamage = 0.0;
    Range range = Range::Melee;
    int targetType = 0;  // 4 (Closest_Friend): a support unit that looks after its own side
    int isSecret = 0;

    bool IsSupport() const { return targetType == 4; }
};

// The unit types of every faction, in the catalogue's array order.
struct Catalogue {
    std::array<std::vector<UnitRecord>, FACTION_COUNT> factions;

    // The first record of that faction named exactly `name`, or nullptr (also for a faction
    // outside 0-6), as the game resolves a level entry.
    const UnitRecord* Find(int faction, std::string_view name) const;
};

// A loaded catalogue, or the reason it could not be read: "<file>: <JSON path>: expected ...,
// got ...".
struct CatalogueLoad {
    std::optional<Catalogue> catalogue;
    std::string error;
};

// Reads templates/Managers/UnitDataManager.json below `contentDir` and every record it nests
// (templates/UnitData/<Name>.json). Any missing file, field or wrongly typed value fails.
CatalogueLoad LoadCatalogue(const std::filesystem::path& contentDir);

}  // namespace levelgen
