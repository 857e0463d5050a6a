#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace game {

class LevelUnitAndPosData;
struct Army;

// A campaign level's enemies: resolved through the catalogue and created one by one, a short
// moment apart, as children of the level object, into the red army. Lives on the battle
// controller's object.
class EnemyWaves : public engine::Component {
public:
    RAGTAG_COMPONENT(EnemyWaves)

    float _placementSequenceDelay = 0.05f;  // seconds between two enemies

    // Starts bringing the level's enemies (none: a level without enemies, complete at once).
    void Begin(engine::Ref<LevelUnitAndPosData> level);
    // True once every entry of the level has been made or skipped.
    bool isEnemySpawned() const { return enemySpawnedIndex == enemyToSpawnTotal; }
    int EnemySpawnedIndex() const { return enemySpawnedIndex; }
    int EnemyToSpawnTotal() const { return enemyToSpawnTotal; }

    // The level's entries in order, each after the delay; ends early when the level object
    // goes (a new placement phase destroys it).
    engine::Routine SpawnUnitTeam2WithDelay(engine::Ref<LevelUnitAndPosData> levelUnitPosData);

private:
    // The red army of the battle on this object, or nullptr.
    Army* RedArmy() const;

    int enemySpawnedIndex = 0;
    int enemyToSpawnTotal = 0;
};

}  // namespace game
