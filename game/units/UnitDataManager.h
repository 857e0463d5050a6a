#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Decode.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace game {

class UnitData;

// The catalogue of every unit type, grouped into seven factions. Created from the template
// "Managers/UnitDataManager", whose children carry the records; the faction arrays reference
// them by path. Lives for the whole run below the persistent container.
class UnitDataManager : public Singleton<UnitDataManager> {
public:
    RAGTAG_COMPONENT(UnitDataManager)

    // How a unit picks its target.
    enum class TargetType { Closest = 0, Furthest = 1, Random = 2, All = 3, Closest_Friend = 4, Unknown = 5 };
    // Speed class shown in the unit panel.
    enum class SpeedType { Slow = 0, Normal = 1, Fast = 2, Unknown = 3 };
    // Range class; endless mode also sorts its grid by it.
    enum class RangeType { Melee = 0, Medium = 1, Long = 2, Unknown = 3 };

    // Labels of the three enumerations in the second language, indexed by value.
    static const std::array<std::string_view, 6> targetIndonesia;
    static const std::array<std::string_view, 4> speedIndonesia;
    static const std::array<std::string_view, 4> rangeIndonesia;

    static constexpr int FACTION_COUNT = 7;  // 0 classic .. 5 mythical, 6 secret
    static constexpr int SECRET_FACTION = 6;

    std::vector<engine::Ref<UnitData>> classicUnit;
    std::vector<engine::Ref<UnitData>> natureUnit;
    std::vector<engine::Ref<UnitData>> militaryUnits;
    std::vector<engine::Ref<UnitData>> oceanicUnit;
    std::vector<engine::Ref<UnitData>> technologyUnit;
    std::vector<engine::Ref<UnitData>> mythicalUnit;
    std::vector<engine::Ref<UnitData>> secretUnits;

    // Numbers the records of the six buyable factions; the secret ones keep their authored index.
    void OnStart() override;

    static void SetUnitIndexAccordingToArray(const std::vector<engine::Ref<UnitData>>& unitData);
    // The first record of the faction (0-6) named exactly unitDataName, or nullptr.
    UnitData* GetUnitData(int faction, std::string_view unitDataName) const;
    // The first faction (in order 0-6) holding a record of that exact name, or -1.
    int GetUnitFaction(std::string_view unitDataName) const;
    // Copies the saved secret-unit flags into the secret records' unlock state.
    void UpdateStatus();

    // The faction's array (0-6), or nullptr outside that range.
    const std::vector<engine::Ref<UnitData>>* Faction(int faction) const;
    // The record of that name in whichever faction holds it first, or nullptr.
    UnitData* Find(std::string_view unitDataName) const;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::UnitDataManager::TargetType> {
    static constexpr std::array<std::string_view, 6> names{"Closest", "Furthest",       "Random",
                                                           "All",     "Closest_Friend", "Unknown"};
};
template <>
struct EnumNames<game::UnitDataManager::SpeedType> {
    static constexpr std::array<std::string_view, 4> names{"Slow", "Normal", "Fast", "Unknown"};
};
template <>
struct EnumNames<game::UnitDataManager::RangeType> {
    static constexpr std::array<std::string_view, 4> names{"Melee", "Medium", "Long", "Unknown"};
};
}  // namespace engine
