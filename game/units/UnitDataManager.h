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

// A faction's record names as the catalogue template lists them. Each is a child of the
// catalogue of that name, else the template "UnitData/<name>"; "" stands for no record.
struct RecordNames {
    std::vector<std::string> names;
    std::vector<std::string> places;  // where each name was written ("<file>: <json path>"), for messages
};
// Reads an array of names; a name of no record template is logged, by file and JSON path, and
// left out, so the rest of the catalogue still loads.
bool Decode(const engine::ContentNode& node, RecordNames& out, engine::LoadContext& ctx);

// The catalogue of every unit type, grouped into seven factions. Created from the template
// "Managers/UnitDataManager", whose faction lists name the records. Each record loads on its
// own: one that fails (a broken file, a value out of range) is logged and left out, and the
// catalogue goes on with the others. Lives for the whole run below the persistent container.
class UnitDataManager : public Singleton<UnitDataManager> {
public:
    RAGTAG_COMPONENT(UnitDataManager)

    // Where the records' templates are: "UnitData/<name>".
    static constexpr std::string_view RECORD_FOLDER = "UnitData/";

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

    // The faction lists as authored under the faction arrays' names; read into the faction
    // arrays when the catalogue is created.
    RecordNames classicNames, natureNames, militaryNames, oceanicNames, technologyNames, mythicalNames, secretNames;

    // Finds or loads every listed record, keeping those that hold sane values.
    void OnCreate() override;
    // Numbers the records of the six buyable factions; the secret ones keep their authored index.
    void OnStart() override;

    // Why a record cannot be played (its field and value, "price: expected 0 or more, ..."), or "".
    static std::string RecordProblem(const UnitData& record);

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

private:
    // The record of that name below the catalogue, made from its template when not there yet;
    // nullptr (logged) when it cannot be had or fails RecordProblem.
    UnitData* TakeRecord(const std::string& name, const std::string& where);
    std::vector<engine::Ref<UnitData>>* MutableFaction(int faction);
    const RecordNames& NamesOf(int faction) const;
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
