#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/battle/Army.h"
#include "game/units/Teams.h"

namespace game {

class Combatant;
struct Hurt;

// The story of one fight, for the result panel and the headless report: what each side fielded
// and what it cost, who fell, and the kills and damage each unit type dealt to the other side.
// It listens to every fighting unit's hurts and death from the start of the fight; a hurt whose
// maker is not a unit of the other side (a fall, a hazard, a blast of unknown making, a friend)
// counts as "other". It keeps only figures, never a unit.
class BattleTally {
public:
    // One unit type of one side.
    struct TypeFigures {
        Teams team = Teams::Team1;
        std::string type;                     // the unit type's name
        std::vector<std::string> shownNames;  // its name in each language (none: `type` in all)
        int fielded = 0;                      // units of the type at the start
        int lost = 0;                         // of them dead
        int kills = 0;                        // enemy units it dealt the killing blow to
        float damage = 0.0f;                  // health it took from enemy units
    };
    // One side.
    struct SideFigures {
        int fielded = 0;
        int lost = 0;
        float cost = 0.0f;           // what its units cost (the money spent on them)
        int lostToOther = 0;         // of its dead, those no enemy unit killed
        float damageByOther = 0.0f;  // health it lost other than to enemy units
    };

    BattleTally() = default;
    BattleTally(const BattleTally&) = delete;
    BattleTally& operator=(const BattleTally&) = delete;

    // Starts the tally of a fight between the two armies' units (dead or missing ones are
    // passed over): forgets the last fight's figures and listens to the new fighters.
    void Begin(const std::array<Army, 2>& armies);
    // Stops listening; the figures stay until the next Begin.
    void Stop();

    // Every type in order of first appearance, blue's first.
    const std::vector<TypeFigures>& Types() const { return types; }
    const SideFigures& Side(Teams team) const { return sides[team == Teams::Team2 ? 1 : 0]; }
    // The type that did most: the most damage to the other side, then the most kills, the first
    // listed on a tie; nullptr when no type dealt any.
    const TypeFigures* Best() const;

private:
    struct Fighter {
        Teams team = Teams::Team1;
        size_t type = 0;             // index into types
        bool killedByEnemy = false;  // its killing blow came from an enemy unit
    };
    void OnHurt(size_t victim, const Hurt& hurt);
    void OnDeath(size_t victim);

    std::vector<TypeFigures> types;
    std::array<SideFigures, 2> sides{};
    std::vector<Fighter> fighters;
    std::map<const Combatant*, size_t> fighterOf;  // compared only, never followed
    std::vector<engine::Subscription> listening;
};

}  // namespace game
