#include "app/RoundReport.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace app {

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
