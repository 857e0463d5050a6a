#pragma once

#include <string>

namespace game {

class BattleTally;

// The result panel's texts of a fight, in the language in force: the time and money, each
// side's column (survivors, losses, and each unit type's kills and damage), and the type that
// did most with what nobody's units did.
struct BattleStory {
    std::string time;
    std::string blue;
    std::string red;
    std::string best;

    static BattleStory Of(const BattleTally& tally, double seconds);
};

// Damage as the story shows it: whole points.
std::string DamageText(float damage);

}  // namespace game
