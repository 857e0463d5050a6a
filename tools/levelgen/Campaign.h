#pragma once

#include <string>
#include <vector>

#include "game/core/Campaign.h"
#include "tools/levelgen/Catalogue.h"
#include "tools/levelgen/Formation.h"

namespace levelgen {

// The arenas the generator has a formation for (1-9): a campaign table naming another is refused.
constexpr int ARENA_COUNT = 9;

// One enemy of a level: its record and where it stands.
struct Enemy {
    const UnitRecord* unit = nullptr;  // points into the catalogue the campaign was made from
    Place place;
    bool hero = false;  // the boss of a boss level
};

// One campaign level as written to its file, with what the summary shows.
struct Level {
    int index = 0;  // zero-based; the file is level<index + 1>.json
    int arena = 1;  // the arena scene that holds it (1-9)
    Formation formation = Formation::Lines;
    double money = 0.0;       // the player's budget
    double enemyValue = 0.0;  // the summed price of the red army
    std::vector<Enemy> enemies;

    bool IsBoss() const { return (index + 1) % 10 == 0; }
};

// Designs the campaign's levels from the catalogue: as many as the campaign table counts, each
// in the arena the table gives it. Deterministic: the same catalogue and table give the same
// levels. The catalogue must outlive the result.
std::vector<Level> DesignCampaign(const Catalogue& catalogue, const game::Campaign& campaign);

// "level001.json" for index 0.
std::string LevelFileName(int levelIndex);

// The level's template file: the root "LevelNNN" with its LevelUnitAndPosData component, one
// enemy a line, numbers to 0.01.
std::string LevelFileText(const Level& level);

}  // namespace levelgen
