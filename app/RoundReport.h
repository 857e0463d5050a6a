#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class PrefStore;
}
namespace game {
class BattleSystem;
class BattleTally;
class Movement;
}  // namespace game

namespace app {

// "9 units: Pirate x3, Goblin x6" for one army, in order of first appearance.
std::string ArmyText(const std::vector<engine::Ref<game::Movement>>& army);
// "level title: 关卡 2": the title the battle screen shows (level, round or mode).
std::string LevelTitleText(const game::BattleSystem& battle);
// The story of the last fight, one report line each (after `fight:` and `survivors:`):
//   losses: blue 0, red 3
//   spent: blue 600, red 450
//   kills: blue Swordsman 3, red Archer 0, other 0
//   damage: blue Swordsman 310, red Archer 42, other 0
//   best: blue Swordsman (3 kills, 310 damage)
// "other" is what no unit of the other side did (on both sides together).
std::vector<std::string> StoryLines(const game::BattleTally& tally);
// "stored: CURRENTLEVEL 1, LASTLEVEL 1, HIGHSCORE none": the progress keys as saved; a value
// outside its range adds what the game reads instead ("CURRENTLEVEL 200 (read as 0)").
std::string StoredProgressText(const engine::PrefStore& prefs);

}  // namespace app
