/*
 * Resolves a level entry's faction and name to its unit template, yielding nullptr when the
 * catalogue or the record is absent.
 */
#include "game/battle/LevelUnitAndPosData.h"

#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

const engine::TemplateRef* UnitAndPosition::Unit() const {
    const UnitDataManager* catalogue = UnitDataManager::Instance();
    const UnitData* record = catalogue ? catalogue->GetUnitData(_unitFaction, _unitName) : nullptr;
    return record ? &record->unitPrefab : nullptr;
}

}  // namespace game
