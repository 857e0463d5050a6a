#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/units/UnitDataManager.h"

namespace levelgen {

// The factions in catalogue order; 6 is the secret faction, never bought in the shop.
constexpr int FACTION_COUNT = game::UnitDataManager::FACTION_COUNT;
constexpr int SECRET_FACTION = game::UnitDataManager::SECRET_FACTION;
// The catalogue component's field of each faction array, for messages.
constexpr std::array<std::string_view, FACTION_COUNT> FACTION_FIELDS = {
    "classicUnit", "natureUnit", "militaryUnits", "oceanicUnit", "technologyUnit", "mythicalUnit", "secretUnits"};
// Short names for the summary table.
constexpr std::array<std::string_view, FACTION_COUNT> FACTION_NAMES = {"classic",    "nature",   "military", "oceanic",
                                                                       "technology", "mythical", "secret"};

// The range class of a unit type, as the game's records hold it.
using Range = game::UnitDataManager::RangeType;
using TargetType = game::UnitDataManager::TargetType;

// What the level designer needs of one unit type record, copied from the game's UnitData.
struct UnitRecord {
    std::string name;  // the record's entity name: the key a level entry names
    int faction = 0;
    double price = 0.0;  // 0: not available yet, never placed in a level
    int health = 0;
    double atkDamage = 0.0;
    Range range = Range::Melee;
    TargetType targetType = TargetType::Closest;  // Closest_Friend: a support unit that looks after its own side
    int isSecret = 0;

    bool IsSupport() const { return targetType == TargetType::Closest_Friend; }
};

// The unit types of every faction, in the catalogue's array order.
struct Catalogue {
    std::array<std::vector<UnitRecord>, FACTION_COUNT> factions;

    // The first record of that faction named exactly `name`, or nullptr (also for a faction
    // outside 0-6), as the game resolves a level entry.
    const UnitRecord* Find(int faction, std::string_view name) const;
};

// A loaded catalogue, or the reason it could not be read: the game loader's message (file,
// JSON path, expectation), or one of the checks the generator adds.
struct CatalogueLoad {
    std::optional<Catalogue> catalogue;
    std::string error;
};

// Builds the template Managers/UnitDataManager of `contentDir` in a headless game world, as
// the game does, and copies its faction arrays. Fails on anything the game cannot load, on an
// empty entry, on an enumeration value the game has no name for, on a negative price and on a
// buyable faction (0-5) with no record priced above 0.
CatalogueLoad LoadCatalogue(const std::filesystem::path& contentDir);

}  // namespace levelgen
