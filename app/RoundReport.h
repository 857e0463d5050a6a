#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class PrefStore;
}
namespace game {
class BattleSystem;
class Movement;
}  // namespace game

namespace app {

// "9 units: Pirate x3, Goblin x6" for one army, in order of first appearance.
std::string ArmyText(const std::vector<engine::Ref<game::Movement>>& army);
// "level title: 关卡 2": the title the battle screen shows (level, round or mode).
std::string LevelTitleText(const game::BattleSystem& battle);
// "stored: CURRENTLEVEL 1, LASTLEVEL 1, HIGHSCORE none": the progress keys as saved; a value
// outside its range adds what the game reads instead ("CURRENTLEVEL 200 (read as 0)").
std::string StoredProgressText(const engine::PrefStore& prefs);

}  // namespace app
