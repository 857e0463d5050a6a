#include "game/battle/BattleStory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/battle/BattleTally.h"
#include "game/battle/MoneyText.h"
#include "game/core/Database.h"
#include "game/core/Language.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/TextKeys.h"

namespace game {

namespace {

std::string Text(std::string_view key) { return std::string(GameText(key)); }

// The type's name in the language the player reads.
std::string ShownName(const BattleTally::TypeFigures& type) {
    if (type.shownNames.empty()) return type.type;
    const Database* db = Database::Instance();
    const size_t language = TextIndex(db ? db->currentLanguage : Language::Chinese);
    return type.shownNames[std::min(language, type.shownNames.size() - 1)];
}

std::string Column(const BattleTally& tally, Teams team) {
    const BattleTally::SideFigures& side = tally.Side(team);
    std::string text = Text(team == Teams::Team1 ? text::STORY_BLUE : text::STORY_RED);
    text += "   " + Text(text::STORY_SURVIVORS) + std::to_string(side.fielded - side.lost) + "/" +
            std::to_string(side.fielded);
    text += "   " + Text(text::STORY_LOSSES) + std::to_string(side.lost);
    for (const BattleTally::TypeFigures& type : tally.Types()) {
        if (type.team != team) continue;
        text += "\n" + ShownName(type) + " ×" + std::to_string(type.fielded) + "   " + Text(text::STORY_KILLS) +
                std::to_string(type.kills) + "   " + Text(text::STORY_DAMAGE) + DamageText(type.damage);
    }
    return text;
}

}  // namespace

std::string DamageText(float damage) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::round(static_cast<double>(damage)));
    return buffer;
}

BattleStory BattleStory::Of(const BattleTally& tally, double seconds) {
    BattleStory story;
    char time[32];
    std::snprintf(time, sizeof time, "%.2f", seconds);
    const BattleTally::SideFigures& blue = tally.Side(Teams::Team1);
    const BattleTally::SideFigures& red = tally.Side(Teams::Team2);
    story.time = Text(text::STORY_TIME) + time + Text(text::STORY_SECONDS) + "     " + Text(text::STORY_BLUE) + " " +
                 Text(text::STORY_SPENT) + MoneyText(blue.cost) + "   " + Text(text::STORY_RED) + " " +
                 Text(text::STORY_SPENT) + MoneyText(red.cost);
    story.blue = Column(tally, Teams::Team1);
    story.red = Column(tally, Teams::Team2);
    const BattleTally::TypeFigures* best = tally.Best();
    story.best = Text(text::STORY_BEST);
    if (best)
        story.best +=
            ShownName(*best) + " (" + Text(best->team == Teams::Team1 ? text::STORY_BLUE : text::STORY_RED) + ")";
    else
        story.best += Text(text::STORY_NO_BEST);
    story.best += "\n" + Text(text::STORY_OTHER) + ":   " + Text(text::STORY_KILLS) +
                  std::to_string(blue.lostToOther + red.lostToOther) + "   " + Text(text::STORY_DAMAGE) +
                  DamageText(blue.damageByOther + red.damageByOther);
    return story;
}

}  // namespace game
