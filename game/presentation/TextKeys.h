#pragma once

#include <array>
#include <string_view>

namespace game::text {

// The keys of the texts the code shows (content/texts/game-texts.json holds each in every
// language). Code names a text only through these; ALL lists them so a test can check the file.

// The start button's refusals.
inline constexpr std::string_view START_NO_UNITS = "battle.start.noUnits";
inline constexpr std::string_view START_ENEMIES_PREPARING = "battle.start.enemiesPreparing";
// A decided round's result.
inline constexpr std::string_view RESULT_WIN = "battle.result.win";
inline constexpr std::string_view RESULT_LOSE = "battle.result.lose";
inline constexpr std::string_view RESULT_RED_WINS = "battle.result.redWins";
inline constexpr std::string_view RESULT_BLUE_WINS = "battle.result.blueWins";
inline constexpr std::string_view RESULT_TAP_TO_CONTINUE = "battle.result.tapToContinue";
// The final screen after the last campaign level.
inline constexpr std::string_view FINAL_TAP_TO_RESTART = "battle.final.tapToRestart";
inline constexpr std::string_view FINAL_CHEATS = "battle.final.cheats";  // followed by the count
// Placement messages.
inline constexpr std::string_view PLACEMENT_NOT_ENOUGH_MONEY = "battle.placement.notEnoughMoney";
inline constexpr std::string_view PLACEMENT_NO_MORE_UNITS = "battle.placement.noMoreUnits";
inline constexpr std::string_view PLACEMENT_LOCKED = "battle.placement.locked";
inline constexpr std::string_view PLACEMENT_COMING_SOON = "battle.placement.comingSoon";
inline constexpr std::string_view PLACEMENT_OCCUPIED = "battle.placement.occupied";  // a tap on a unit
// The battle's title: the sandbox, a campaign level (followed by its number), an endless round
// (followed by its number).
inline constexpr std::string_view TITLE_SANDBOX = "battle.title.sandbox";
inline constexpr std::string_view TITLE_LEVEL = "battle.title.level";
inline constexpr std::string_view TITLE_ROUND = "battle.title.round";
// The endless result: the round reached (followed by its number); the revive video that failed.
inline constexpr std::string_view ENDLESS_ROUNDS_REACHED = "battle.endless.roundsReached";
inline constexpr std::string_view ENDLESS_AD_FAILED = "battle.endless.adFailed";
// The endless result's best run (followed by its round number).
inline constexpr std::string_view ENDLESS_RECORD = "battle.endless.record";
// The main menu's high score label (followed by the score).
inline constexpr std::string_view MENU_HIGH_SCORE = "menu.highScore";
// The fight's speed: the speed button's labels (the speed now, or paused) and the pause button's.
inline constexpr std::string_view SPEED_FULL = "battle.speed.full";
inline constexpr std::string_view SPEED_HALF = "battle.speed.half";
inline constexpr std::string_view SPEED_QUARTER = "battle.speed.quarter";
inline constexpr std::string_view SPEED_PAUSED = "battle.speed.paused";
inline constexpr std::string_view SPEED_PAUSE = "battle.speed.pause";
inline constexpr std::string_view SPEED_RESUME = "battle.speed.resume";
// The result's story: time (followed by the seconds, then the unit), the money (followed by the
// amount), the sides, their figures (each followed by a number), what was nobody's and the best type.
inline constexpr std::string_view STORY_TIME = "battle.story.time";
inline constexpr std::string_view STORY_SECONDS = "battle.story.seconds";
inline constexpr std::string_view STORY_SPENT = "battle.story.spent";
inline constexpr std::string_view STORY_BLUE = "battle.story.blue";
inline constexpr std::string_view STORY_RED = "battle.story.red";
inline constexpr std::string_view STORY_SURVIVORS = "battle.story.survivors";
inline constexpr std::string_view STORY_LOSSES = "battle.story.losses";
inline constexpr std::string_view STORY_KILLS = "battle.story.kills";
inline constexpr std::string_view STORY_DAMAGE = "battle.story.damage";
inline constexpr std::string_view STORY_OTHER = "battle.story.other";
inline constexpr std::string_view STORY_BEST = "battle.story.best";
inline constexpr std::string_view STORY_NO_BEST = "battle.story.noBest";
// A tap on a campaign level that is still locked.
inline constexpr std::string_view MENU_LEVEL_LOCKED = "menu.levelLocked";
// The unit encyclopaedia: a locked secret unit's name; the words of the speed, target and
// range statistics, by value (UnitDataManager's enumerations), and the word of a value outside them.
inline constexpr std::string_view UNIT_SECRET_NAME = "unit.secretName";
inline constexpr std::string_view UNIT_SPEED_SLOW = "unit.speed.slow";
inline constexpr std::string_view UNIT_SPEED_NORMAL = "unit.speed.normal";
inline constexpr std::string_view UNIT_SPEED_FAST = "unit.speed.fast";
inline constexpr std::string_view UNIT_TARGET_CLOSEST = "unit.target.closest";
inline constexpr std::string_view UNIT_TARGET_FURTHEST = "unit.target.furthest";
inline constexpr std::string_view UNIT_TARGET_RANDOM = "unit.target.random";
inline constexpr std::string_view UNIT_TARGET_ALL = "unit.target.all";
inline constexpr std::string_view UNIT_TARGET_CLOSEST_FRIEND = "unit.target.closestFriend";
inline constexpr std::string_view UNIT_RANGE_MELEE = "unit.range.melee";
inline constexpr std::string_view UNIT_RANGE_MEDIUM = "unit.range.medium";
inline constexpr std::string_view UNIT_RANGE_LONG = "unit.range.long";
inline constexpr std::string_view UNIT_STAT_UNKNOWN = "unit.stat.unknown";
// A language's name, in its own words: the entry of each language is its own name.
inline constexpr std::string_view LANGUAGE_NAME = "language.name";

inline constexpr std::array ALL{
    START_NO_UNITS,
    START_ENEMIES_PREPARING,
    RESULT_WIN,
    RESULT_LOSE,
    RESULT_RED_WINS,
    RESULT_BLUE_WINS,
    RESULT_TAP_TO_CONTINUE,
    FINAL_TAP_TO_RESTART,
    FINAL_CHEATS,
    PLACEMENT_NOT_ENOUGH_MONEY,
    PLACEMENT_NO_MORE_UNITS,
    PLACEMENT_LOCKED,
    PLACEMENT_COMING_SOON,
    PLACEMENT_OCCUPIED,
    TITLE_SANDBOX,
    TITLE_LEVEL,
    TITLE_ROUND,
    ENDLESS_ROUNDS_REACHED,
    ENDLESS_AD_FAILED,
    ENDLESS_RECORD,
    MENU_HIGH_SCORE,
    MENU_LEVEL_LOCKED,
    UNIT_SECRET_NAME,
    UNIT_SPEED_SLOW,
    UNIT_SPEED_NORMAL,
    UNIT_SPEED_FAST,
    UNIT_TARGET_CLOSEST,
    UNIT_TARGET_FURTHEST,
    UNIT_TARGET_RANDOM,
    UNIT_TARGET_ALL,
    UNIT_TARGET_CLOSEST_FRIEND,
    UNIT_RANGE_MELEE,
    UNIT_RANGE_MEDIUM,
    UNIT_RANGE_LONG,
    UNIT_STAT_UNKNOWN,
    LANGUAGE_NAME,
    SPEED_FULL,
    SPEED_HALF,
    SPEED_QUARTER,
    SPEED_PAUSED,
    SPEED_PAUSE,
    SPEED_RESUME,
    STORY_TIME,
    STORY_SECONDS,
    STORY_SPENT,
    STORY_BLUE,
    STORY_RED,
    STORY_SURVIVORS,
    STORY_LOSSES,
    STORY_KILLS,
    STORY_DAMAGE,
    STORY_OTHER,
    STORY_BEST,
    STORY_NO_BEST,
};

}  // namespace game::text
