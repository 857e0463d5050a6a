#include "app/RoundReport.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleStory.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/BattleTally.h"
#include "game/battle/MoneyText.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace app {

// Counts by name with a linear search over the names met so far, which keeps first-appearance
// order. Empty refs are skipped; with no units left the text is just "0 units".
std::string ArmyText(const std::vector<engine::Ref<game::Movement>>& army) {
    std::vector<std::pair<std::string, int>> kinds;
    int units = 0;
    for (const auto& unit : army) {
        if (!unit) continue;
        ++units;
        const std::string name = unit->currentUnitData ? unit->currentUnitData->Name() : unit->GetEntity().Name();
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == name; });
        if (it == kinds.end())
            kinds.emplace_back(name, 1);
        else
            ++it->second;
    }
    std::string text = std::to_string(units) + (units == 1 ? " unit" : " units");
    for (size_t i = 0; i < kinds.size(); ++i)
        text += (i == 0 ? ": " : ", ") + kinds[i].first + " x" + std::to_string(kinds[i].second);
    return text;
}

std::string LevelTitleText(const game::BattleSystem& battle) {
    const game::BattleScreen* screen = battle.GetEntity().GetComponent<game::BattleScreen>();
    const engine::ui::UiText* title = screen ? screen->levelText.Get() : nullptr;
    return "level title: " + (title ? title->text : std::string("none"));
}

namespace {
const char* SideName(game::Teams team) { return team == game::Teams::Team2 ? "red" : "blue"; }
}  // namespace

std::vector<std::string> StoryLines(const game::BattleTally& tally) {
    using game::Teams;
    const game::BattleTally::SideFigures& blue = tally.Side(Teams::Team1);
    const game::BattleTally::SideFigures& red = tally.Side(Teams::Team2);
    std::vector<std::string> lines;
    lines.push_back("losses: blue " + std::to_string(blue.lost) + ", red " + std::to_string(red.lost));
    lines.push_back("spent: blue " + game::MoneyText(blue.cost) + ", red " + game::MoneyText(red.cost));
    std::string kills = "kills:", damage = "damage:";
    for (const game::BattleTally::TypeFigures& type : tally.Types()) {
        const std::string who = std::string(" ") + SideName(type.team) + " " + type.type + " ";
        kills += who + std::to_string(type.kills) + ",";
        damage += who + game::DamageText(type.damage) + ",";
    }
    kills += " other " + std::to_string(blue.lostToOther + red.lostToOther);
    damage += " other " + game::DamageText(blue.damageByOther + red.damageByOther);
    lines.push_back(kills);
    lines.push_back(damage);
    const game::BattleTally::TypeFigures* best = tally.Best();
    lines.push_back(best ? std::string("best: ") + SideName(best->team) + " " + best->type + " (" +
                               std::to_string(best->kills) + " kills, " + game::DamageText(best->damage) + " damage)"
                         : std::string("best: none"));
    return lines;
}

std::string StoredProgressText(const engine::PrefStore& prefs) {
    std::string text = "stored:";
    for (const game::PrefKey<int> key :
         {game::Database::CURRENT_LEVEL, game::Database::LAST_LEVEL, game::Database::HIGH_SCORE}) {
        text += std::string(text.back() == ':' ? " " : ", ") + std::string(key.name) + " ";
        const std::optional<int> stored = game::Database::ReadStored(prefs, key);
        text += stored ? std::to_string(*stored) : "none";
        // A value the game does not take as it is says what it is read as.
        if (const game::StoredRange<int> range = game::Database::RangeOf(key); stored && !range.Holds(*stored))
            text += " (read as " + std::to_string(range.fallback) + ")";
    }
    return text;
}

}  // namespace app
