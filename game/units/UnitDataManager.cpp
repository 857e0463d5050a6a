/*
 * Looks up unit records by faction number and name, and keeps two of their fields current. Faction
 * maps a number to its array and the look-ups go through it: Find asks GetUnitFaction for the
 * faction, which tries GetUnitData on each in turn. OnStart writes the indices, and UpdateStatus
 * has to be called again whenever the saved flags change.
 */
#include "game/units/UnitDataManager.h"

#include "game/core/Database.h"
#include "game/units/UnitData.h"

namespace game {

// The order must follow TargetType: Closest_Friend is 4 and so reads "Teman Terdekat".
const std::array<std::string_view, 6> UnitDataManager::targetIndonesia{"Terdekat", "Terjauh",        "Random",
                                                                       "Semua",    "Teman Terdekat", "Unknown"};
const std::array<std::string_view, 4> UnitDataManager::speedIndonesia{"Lambat", "Normal", "Cepat", "Unknown"};
const std::array<std::string_view, 4> UnitDataManager::rangeIndonesia{"Jarak Dekat", "Jarak Sedang", "Jarak Jauh",
                                                                      "Unknown"};

void UnitDataManager::OnStart() {
    // The dereference needs no null test because the loop only passes 0 to 5, which Faction always
    // answers.
    for (int faction = 0; faction < SECRET_FACTION; ++faction) SetUnitIndexAccordingToArray(*Faction(faction));
}

void UnitDataManager::SetUnitIndexAccordingToArray(const std::vector<engine::Ref<UnitData>>& unitData) {
    // An empty reference still uses up its position: with a gap at 1, the next record gets index
    // 2.
    for (size_t i = 0; i < unitData.size(); ++i)
        if (UnitData* record = unitData[i].Get()) record->SetUnitIndex(static_cast<int>(i));
}

const std::vector<engine::Ref<UnitData>>* UnitDataManager::Faction(int faction) const {
    switch (faction) {
        case 0:
            return &classicUnit;
        case 1:
            return &natureUnit;
        case 2:
            return &militaryUnits;
        case 3:
            return &oceanicUnit;
        case 4:
            return &technologyUnit;
        case 5:
            return &mythicalUnit;
        case 6:
            return &secretUnits;
        default:
            return nullptr;
    }
}

UnitData* UnitDataManager::GetUnitData(int faction, std::string_view unitDataName) const {
    const auto* records = Faction(faction);
    if (!records) return nullptr;
    for (const engine::Ref<UnitData>& record : *records)
        if (record && record->Name() == unitDataName) return record.Get();
    return nullptr;
}

int UnitDataManager::GetUnitFaction(std::string_view unitDataName) const {
    for (int faction = 0; faction < FACTION_COUNT; ++faction)
        if (GetUnitData(faction, unitDataName)) return faction;
    return -1;
}

UnitData* UnitDataManager::Find(std::string_view unitDataName) const {
    const int faction = GetUnitFaction(unitDataName);
    return faction < 0 ? nullptr : GetUnitData(faction, unitDataName);
}

void UnitDataManager::UpdateStatus() {
    Database* db = Database::Instance();
    if (!db) return;
    // A record whose isSecret lies outside 1 to 5 has no saved flag and keeps the isUnlocked it
    // had.
    for (const engine::Ref<UnitData>& record : secretUnits)
        if (record && record->isSecret >= 1 && record->isSecret <= 5)
            record->isUnlocked = db->HasSecretUnit(record->isSecret);
}

}  // namespace game
