#include "app/HeadlessRun.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/GameSetup.h"
#include "app/Numbers.h"
#include "app/PoseHash.h"
#include "app/RoundReport.h"
#include "app/ScriptSession.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Log.h"
#include "engine/scene/SceneList.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/MoneyText.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace app {

namespace {
constexpr int FRAMES_ON_MENU = 30;                // how long the menu runs before the report
constexpr int FRAME_LIMIT = 60 * 60;              // give up after a minute of game time
constexpr int BATTLE_FRAME_LIMIT = 60 * 60 * 10;  // a battle may take ten minutes to decide
constexpr int FRAMES_AFTER_DECISION = 60;         // the corpses settle before the report

// How the last fight went, once one was started.
void PrintFight(const game::BattleSystem& battle) {
    const int blue = battle.ArmyOf(game::Teams::Team1).Living(), red = battle.ArmyOf(game::Teams::Team2).Living();
    if (battle.IsRoundFinished()) {
        const char* winner = blue > 0 ? "blue" : (red > 0 ? "red" : "nobody");
        std::printf("  fight: %s won after %.2f s of game time\n", winner, battle.BattleSeconds());
    } else {
        std::printf("  fight: undecided after %.2f s of game time\n", battle.BattleSeconds());
    }
    std::printf("  survivors: blue %d of %d, red %d of %d\n", blue, battle.MaximumCounter(game::Teams::Team1), red,
                battle.MaximumCounter(game::Teams::Team2));
    for (const std::string& line : StoryLines(battle.Tally())) std::printf("  %s\n", line.c_str());
}

void PrintBattle(const game::BattleSystem& battle) {
    if (battle.IsSandbox())
        std::printf("  battle: sandbox, blue army worth %s, red army worth %s\n",
                    game::MoneyText(battle.MoneyBlue()).c_str(), game::MoneyText(battle.MoneyRed()).c_str());
    else if (battle.IsEndless())
        std::printf("  battle: endless, %d rounds won, budget %s, %s left to spend\n", battle.Round(),
                    game::MoneyText(battle.RoundMoney()).c_str(), game::MoneyText(battle.currMoney()).c_str());
    else
        std::printf("  battle: campaign level %d, budget %s, %s left to spend\n", battle.PlayedLevel() + 1,
                    game::MoneyText(battle.RoundMoney()).c_str(), game::MoneyText(battle.currMoney()).c_str());
    std::printf("  blue army: %s\n", ArmyText(battle.Team1Stats()).c_str());
    std::printf("  red army: %s%s\n", ArmyText(battle.Team2Stats()).c_str(),
                battle.isEnemySpawned() ? "" : " (still arriving)");
    // Once a fight was started and until the next placement opens.
    if (battle.MaximumCounter(game::Teams::Team1) != 0 && !battle.isPlacing) PrintFight(battle);
    std::printf("  %s\n", LevelTitleText(battle).c_str());
}

// Watches the log for errors that name one file (the main menu's scene file), passing every
// line on as before, for as long as it lives.
class FileErrorWatch {
public:
    explicit FileErrorWatch(std::string file) : file(std::move(file)) {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error && !this->file.empty() && line.find(this->file) != line.npos) ++errors;
            if (previous) {
                previous(level, line);
                return;
            }
            const char* prefix = level == engine::LogLevel::Error     ? "error: "
                                 : level == engine::LogLevel::Warning ? "warning: "
                                                                      : "";
            std::fprintf(stderr, "ragtag: %s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
        });
    }
    ~FileErrorWatch() { engine::Log::SetSink(std::move(previous)); }
    FileErrorWatch(const FileErrorWatch&) = delete;
    FileErrorWatch& operator=(const FileErrorWatch&) = delete;

    int Errors() const { return errors; }

private:
    std::string file;
    engine::Log::Sink previous;
    int errors = 0;
};

}  // namespace

int RunHeadless(const CommandLine& cl) {
    std::optional<ScriptSession> script;
    if (!cl.script.empty() && !(script = ScriptSession::Open(cl, false))) return 2;
    auto world = MakeGameWorld(cl);
    if (world->Scenes().Count() == 0) {
        std::fprintf(stderr, "ragtag: no scenes in %s\n", world->ContentDir().string().c_str());
        return 1;
    }
    // With no window, the screen is the one the script was written for, so its taps land
    // where they would in a window of that size (the game's cameras and UI read this size).
    if (script) world->input.screenSize = script->ScreenSize();
    // The walk ends on the main menu, wherever the content lists it.
    const int mainMenu = world->Scenes().IndexOf("mainmenu");
    // A main menu that loads only in part (a truncated or broken scene file) was not reached.
    const FileErrorWatch menuErrors(mainMenu >= 0 ? world->Scenes().FileOf(mainMenu).string() : std::string());
    if (!LoadStartScene(cl, *world)) return 1;
    const int start = world->LoadedScene().BuildIndex();
    const std::string startName = world->LoadedScene().Name();

    // The run ends after --frames, at the script's quit, or once it is neither counted nor
    // scripted any more: a while after the main menu is up, or a minute after the start (or
    // after the script's last line).
    int framesOnMenu = 0;
    int frames = 0;
    int unscripted = 0;
    int menuReachedAt = -1;
    int exitCode = 0;
    int afterDecision = -1;  // frames since a fight this run watched was decided
    bool watchedFight = false;
    std::string sceneName = startName;  // the scene changes are logged
    while (cl.maxFrames == 0 || frames < cl.maxFrames) {
        // A fight that has started runs to its decision (bounded), then a little longer.
        const game::BattleSystem* battle = game::BattleSystem::Instance();
        const bool fighting = battle && battle->IsFighting();
        watchedFight = watchedFight || fighting;
        if (watchedFight && !fighting) ++afterDecision;
        const bool fightOver = watchedFight && afterDecision >= FRAMES_AFTER_DECISION;
        const int limit = fighting ? BATTLE_FRAME_LIMIT : FRAME_LIMIT;
        if (cl.maxFrames == 0 && !script && (framesOnMenu >= FRAMES_ON_MENU || unscripted >= limit || fightOver)) break;
        const ScriptPlayer::FrameActions actions = script ? script->BeforeFrame(*world) : ScriptPlayer::FrameActions{};
        if (!actions.error.empty()) {
            exitCode = 1;
            break;
        }
        world->RunFrame(FIXED_FRAME_SECONDS);
        ++frames;
        const bool gameQuits = LogFrameEnd(*world, sceneName, frames);
        if (mainMenu >= 0 && world->LoadedScene().BuildIndex() == mainMenu) {
            if (menuReachedAt < 0) menuReachedAt = frames;
            ++framesOnMenu;
        }
        if (actions.quit || gameQuits) break;
        if (script && script->Finished()) {
            std::printf("ragtag: script finished without quit; the run goes on without input\n");
            script.reset();
        }
        if (!script) ++unscripted;
    }

    game::Database* database = game::Database::Instance();
    const engine::PrefStore& prefs = world->Prefs();
    std::printf("ragtag (headless)\n");
    std::printf("  scenes: %s", startName.c_str());
    if (menuReachedAt >= 0 && start != mainMenu)
        std::printf(" -> %s after %d frames (%.2f s of game time)\n", world->Scenes().NameOf(mainMenu).c_str(),
                    menuReachedAt, menuReachedAt * FIXED_FRAME_SECONDS);
    else
        std::printf(", now %s\n", world->LoadedScene().Name().c_str());
    std::printf("  ran %d frames, %llu physics steps, %.2f s of game time\n", frames,
                static_cast<unsigned long long>(world->time.physicsStepCount), world->time.time);
    std::printf("  rendering: none (headless), quality %d kept for the game\n",
                engine::render::RenderSettingsOf(*world).Quality());
    std::printf("  preferences: %s (%s)\n", prefs.FilePath().string().c_str(), prefs.LoadStatus().c_str());
    if (database)
        std::printf("  progress: level %d next, %d unlocked, high score %d, language %s, quality %d\n",
                    database->continueLevel + 1, database->unlockedLevels + 1, database->highScore,
                    std::array{"Chinese", "Indonesian", "English"}[game::TextIndex(database->currentLanguage)],
                    database->GraphicsQuality);

    std::printf("  %s\n", StoredProgressText(prefs).c_str());
    if (const game::BattleSystem* battle = game::BattleSystem::Instance()) PrintBattle(*battle);
    if (cl.poseHash) std::printf("  %s\n", PoseHashText(*world).c_str());

    // Reaching the menu is the point of the default walk from the start-up scene; a run that
    // opened a scene of its choice, counted its frames or played a script ran what it asked for.
    const bool defaultWalk = cl.scene.empty() && cl.maxFrames == 0 && cl.script.empty();
    if (exitCode == 0 && defaultWalk && menuReachedAt < 0) {
        std::fprintf(stderr, "ragtag: the main menu never loaded\n");
        return 1;
    }
    if (exitCode == 0 && defaultWalk && menuErrors.Errors() > 0) {
        std::fprintf(stderr, "ragtag: the main menu loaded with %d error(s) in %s\n", menuErrors.Errors(),
                     world->Scenes().FileOf(mainMenu).string().c_str());
        return 1;
    }
    return exitCode;
}

}  // namespace app
