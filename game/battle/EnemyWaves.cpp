// A campaign level's enemies: resolved through the catalogue and created one by one, a short
// moment apart, as children of the level object.

#include <cstdio>

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

const engine::TemplateRef* UnitAndPosition::Unit() const {
    const UnitDataManager* catalogue = UnitDataManager::Instance();
    const UnitData* record = catalogue ? catalogue->GetUnitData(_unitFaction, _unitName) : nullptr;
    return record ? &record->unitPrefab : nullptr;
}

std::string CampaignLevels::FileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/level%03d.json", index + 1);
    return name;
}

std::shared_ptr<const engine::Template> CampaignLevels::Get(engine::World& world, int index) {
    if (index < 0 || index >= COUNT) {
        engine::Log::Error("campaign level " + std::to_string(index) + " does not exist (there are " +
                           std::to_string(COUNT) + ")");
        return nullptr;
    }
    if (loaded.empty()) {
        loaded.resize(COUNT);
        tried.resize(COUNT, false);
    }
    if (!tried[index]) {
        tried[index] = true;
        engine::TemplateLoad load = world.GetResources().LoadFile(world.ContentDir() / FileName(index));
        if (load.value)
            loaded[index] = load.value;
        else
            engine::Log::Error(load.error);
    }
    return loaded[index];
}

engine::Routine BattleSystem::SpawnUnitTeam2WithDelay(engine::Ref<LevelUnitAndPosData> levelUnitPosData) {
    for (size_t i = 0; levelUnitPosData && i < levelUnitPosData->UnitAndPosArray().size(); ++i) {
        co_await engine::WaitSeconds{_placementSequenceDelay};
        if (!levelUnitPosData) co_return;  // the level went away with a new placement phase
        const UnitAndPosition& entry = levelUnitPosData->UnitAndPosArray()[i];
        const engine::TemplateRef* unit = entry.Unit();
        std::shared_ptr<const engine::Template> source = unit ? unit->Get() : nullptr;
        engine::Entity* object = source ? GetWorld().Instantiate(*source, &levelUnitPosData->GetEntity()) : nullptr;
        Movement* movement = object ? object->GetComponent<Movement>() : nullptr;
        if (!movement) {
            // A level naming a unit the catalogue lacks still plays, one enemy short.
            engine::Log::Warning("level " + levelUnitPosData->GetEntity().Name() + ": enemy " + std::to_string(i) +
                                 " (faction " + std::to_string(entry.UnitFaction()) + ", \"" + entry.UnitName() +
                                 "\") is no unit of the catalogue; skipped");
            if (object) GetWorld().Destroy(object);
            ++enemySpawnedIndex;
            continue;
        }
        object->SetLocalPosition(entry.UnitPos());
        Team2Stats.emplace_back(movement);
        movement->isLookingLeft = true;
        movement->currTeam = Teams::Team2;
        movement->ChangeColour();
        ++enemySpawnedIndex;
    }
}

}  // namespace game
