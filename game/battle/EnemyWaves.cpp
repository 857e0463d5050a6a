#include "game/battle/EnemyWaves.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/battle/Army.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/units/Movement.h"

namespace game {

namespace {
// Whether the level object is still the live level: not freed and not on its way out. Its
// destruction is deferred to the frame's end, so a routine waking in the frame of a restart
// would otherwise still see it.
bool IsLive(const engine::Ref<LevelUnitAndPosData>& level) {
    return level.IsAlive() && !level->GetEntity().IsDestroyed();
}
}  // namespace

Army* EnemyWaves::RedArmy() const {
    BattleSystem* battle = GetEntity().GetComponent<BattleSystem>();
    return battle ? &battle->ArmyOf(Teams::Team2) : nullptr;
}

void EnemyWaves::Begin(engine::Ref<LevelUnitAndPosData> level) {
    enemySpawnedIndex = 0;
    enemyToSpawnTotal = level ? static_cast<int>(level->UnitAndPosArray().size()) : 0;
    if (level) StartRoutine(SpawnUnitTeam2WithDelay(level));
}

engine::Routine EnemyWaves::SpawnUnitTeam2WithDelay(engine::Ref<LevelUnitAndPosData> levelUnitPosData) {
    for (size_t i = 0; IsLive(levelUnitPosData) && i < levelUnitPosData->UnitAndPosArray().size(); ++i) {
        co_await engine::WaitSeconds{_placementSequenceDelay};
        if (!IsLive(levelUnitPosData)) co_return;  // the level went away with a new placement phase
        Army* red = RedArmy();
        if (!red) co_return;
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
        red->units.emplace_back(movement);
        movement->isLookingLeft = true;
        movement->currTeam = Teams::Team2;
        movement->ChangeColour();
        ++enemySpawnedIndex;
    }
}

}  // namespace game
