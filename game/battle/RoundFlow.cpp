#include "game/battle/RoundFlow.h"

#include <utility>

#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleStory.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/EnemyWaves.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/battle/PlacementInput.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/GameTexts.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/TextKeys.h"
#include "game/units/Movement.h"

namespace game {

namespace {

// The interstitial between campaign levels: from the second win continued in an arena, and
// only once the early levels are behind.
constexpr int ADS_EVERY_WINS = 2;
constexpr int ADS_FROM_LEVEL_ABOVE = 30;

}  // namespace

// Returns the arena to move to, or 0 for staying. If levels 9 and 10 map to arenas 1 and 2,
// ArenaChangeFor(10) gives 2, while a level in the same arena as the one before gives 0. Level 0
// has no predecessor and also gives 0, so 0 can't be used to ask for a change to arena 0.
int BattleSystem::ArenaChangeFor(int newLevel) {
    const int arena = CampaignLevels::ArenaFor(newLevel);
    return newLevel > 0 && arena != CampaignLevels::ArenaFor(newLevel - 1) ? arena : 0;
}

void RoundFlow::Restart() {
    engine::World& world = battle.GetWorld();
    BattleScreen& screen = battle.Screen();
    PlacementInput& placement = battle.Placement();
    battle.ArmyOf(Teams::Team1).DestroyUnits(world);
    battle.ArmyOf(Teams::Team2).DestroyUnits(world);
    // The previous campaign level goes too, also when none of its enemies came (so no level
    // object is left behind, and its enemy routine ends with it).
    engine::Entity* red = battle.ParentOf(Teams::Team2);
    if (!battle.IsSandbox() && !battle.IsEndless() && red && red->GetComponent<LevelUnitAndPosData>())
        world.Destroy(red);

    BattleScreen::SetShown(placement.PlaceAreaBlue.Get(), true);
    BattleScreen::SetShown(placement.PlaceAreaRed.Get(), battle.IsSandbox());

    if (battle.ragDollObjects.IsSet()) {
        if (ragDollTemporary) world.Destroy(ragDollTemporary.Get());
        if (auto props = battle.ragDollObjects.Get()) ragDollTemporary = world.Instantiate(*props);
    }

    battle.Cameras().SendHome();
    battle.Clock().Reset(world);
    screen.ShowPlacement(battle.IsSandbox());
    battle.Cameras().Reset();

    if (battle.IsSandbox()) {
        battle.ArmyOf(Teams::Team1).SetMoney(0.0f);
        battle.ArmyOf(Teams::Team2).SetMoney(0.0f);
        if (screen.levelText) screen.levelText->text = std::string(GameText(text::TITLE_SANDBOX));
        battle.SpawnPreviousUnits(1, battle.ArmyOf(Teams::Team1));
        battle.SpawnPreviousUnits(2, battle.ArmyOf(Teams::Team2));
    } else if (battle.IsEndless()) {
        battle.Endless().SetUpEndless();
    } else {
        LoadLevel();
    }

    _isRoundFinsihed = false;
    dueLoser.reset();
    _isWin = false;
    battle.isPlacing = true;
    battle.ChooseFaction(0);  // no type chosen: the first tap buys nothing

    onGameStart.Clear();
}

void RoundFlow::LoadLevel() {
    engine::World& world = battle.GetWorld();
    BattleScreen& screen = battle.Screen();
    const Database* db = Database::Instance();
    const int level = db ? db->continueLevel : 0;
    playedLevel = level;
    if (screen.levelText) screen.levelText->text = std::string(GameText(text::TITLE_LEVEL)) + std::to_string(level + 1);
    // The budget always comes from the campaign's level, also when a test army is played.
    roundMoney = 0.0f;
    engine::Entity* levelObject = nullptr;
    if (std::shared_ptr<const engine::Template> levelTemplate = battle.levelPrefabs.Get(world, level))
        levelObject = world.Instantiate(*levelTemplate);
    if (levelObject)
        if (const auto* own = levelObject->GetComponent<LevelUnitAndPosData>()) roundMoney = own->LevelMoney();
    if (battle.isTesting && battle.levelTest.IsSet()) {
        if (levelObject) world.Destroy(levelObject);
        levelObject = nullptr;
        if (std::shared_ptr<const engine::Template> test = battle.levelTest.Get())
            levelObject = world.Instantiate(*test);
    }
    Army& blue = battle.ArmyOf(Teams::Team1);
    blue.SetMoney(roundMoney);
    if (levelObject) battle._team2Parent = levelObject;

    if (_isWin)
        blue.placed.clear();
    else
        battle.SpawnPreviousUnits(0, blue);

    battle.Waves().Begin(levelObject ? levelObject->GetComponent<LevelUnitAndPosData>() : nullptr);
}

void RoundFlow::StartGame() {
    // A unit that left the arena while the armies were set up takes no part: each side is
    // counted as the units that can still fall.
    for (Teams team : {Teams::Team1, Teams::Team2}) battle.ArmyOf(team).DropUnitsOffTheField(battle.GetWorld());
    if (battle.Team1Stats().empty() || battle.Team2Stats().empty()) {
        battle.AnimateText(GameText(text::START_NO_UNITS), 2.0f, 0.5f, sound::DUCK);
        return;
    }
    if (!battle.isEnemySpawned()) {
        battle.AnimateText(GameText(text::START_ENEMIES_PREPARING), 2.0f, 0.5f, sound::DUCK);
        return;
    }
    AudioManager::PlayNamed(sound::CLICK);
    cheatCounter = 0;
    maximumCounterTeam1 = static_cast<int>(battle.Team1Stats().size());
    maximumCounterTeam2 = static_cast<int>(battle.Team2Stats().size());
    counterTeam1 = 0;
    counterTeam2 = 0;
    battle.SetCameraEnabled(true, false);

    BattleScreen& screen = battle.Screen();
    PlacementInput& placement = battle.Placement();
    BattleScreen::SetShown(placement.currentPlaceableObject.Get(), false);
    BattleScreen::SetShown(placement.PlaceAreaBlue.Get(), false);
    BattleScreen::SetShown(placement.PlaceAreaRed.Get(), false);

    battle.ChangeChildTag(battle.Team1Stats(), TeamTag(Teams::Team1));
    battle.ChangeChildTag(battle.Team2Stats(), TeamTag(Teams::Team2));
    battle.SetUpCharacterStats(battle.Team1Stats(), Teams::Team1);
    battle.SetUpCharacterStats(battle.Team2Stats(), Teams::Team2);

    battle.isPlacing = false;
    placement.ClearChoice();
    screen.ShowBattle();
    for (const engine::Ref<Movement>& unit : battle.Team1Stats())
        if (unit) unit->manualBtn = battle.Cameras().AddManualButton(*unit);

    battleStartedAt = battle.GetWorld().time.time;
    roundFinishedAt = -1.0;
    onGameStart.Raise();
}

double RoundFlow::BattleSeconds() const {
    if (battleStartedAt < 0.0) return 0.0;
    const double end = roundFinishedAt >= battleStartedAt ? roundFinishedAt : battle.GetWorld().time.time;
    return end - battleStartedAt;
}

std::optional<Teams> RoundFlow::WipedOut() const {
    if (counterTeam1 == maximumCounterTeam1) return Teams::Team1;
    if (counterTeam2 == maximumCounterTeam2) return Teams::Team2;
    return std::nullopt;
}

void RoundFlow::CountDeath(Teams team) {
    if (team == Teams::Team2)
        ++counterTeam2;
    else
        ++counterTeam1;
    // Only the first side to fall decides; deaths after it are counted and change nothing.
    if (_isRoundFinsihed || dueLoser) return;
    dueLoser = WipedOut();
    if (!dueLoser) return;
    battle.GetWorld().AtFrameEnd(battle, [this] {
        const std::optional<Teams> loser = std::exchange(dueLoser, std::nullopt);
        if (loser && !_isRoundFinsihed) Decide(*loser);
    });
}

void RoundFlow::CheckingRound() {
    if (_isRoundFinsihed) return;
    const std::optional<Teams> loser = dueLoser ? dueLoser : WipedOut();
    dueLoser.reset();
    if (loser) Decide(*loser);
}

void RoundFlow::SetRoundFinished(bool value) {
    if (value && !_isRoundFinsihed && !battle.isPlacing) roundFinishedAt = battle.GetWorld().time.time;
    _isRoundFinsihed = value;
    if (value) battle.onRoundFinished.Raise();
}

void RoundFlow::FinishRound(std::string_view textKey, SoundName audio) {
    SetRoundFinished(true);
    // The result runs at full speed, and the story is the fight's up to its decision.
    battle.Clock().Reset(battle.GetWorld());
    battle.Screen().ShowClock(battle.Clock());
    battle.Tally().Stop();
    BattleScreen::SetShown(battle.Screen().fightReadouts.Get(), false);
    BattleScreen& screen = battle.Screen();
    if (screen.resultText) screen.resultText->text = std::string(GameText(textKey));
    AudioManager::PlayNamed(audio);
}

void RoundFlow::Decide(Teams loser) {
    BattleScreen& screen = battle.Screen();
    if (battle.IsSandbox()) {
        FinishRound(loser == Teams::Team1 ? text::RESULT_RED_WINS : text::RESULT_BLUE_WINS, sound::WIN);
        ShowResultPanel();
        return;
    }
    const float duration = screen.animationDuration;
    battle.Cameras().DropFocus();
    if (loser == Teams::Team1) {
        _isWin = false;
        FinishRound(text::RESULT_LOSE, sound::LOSE);
        if (battle.IsEndless()) {
            CloseSurrenderQuestion();
            if (!battle.Endless().OfferRevive()) ShowResultPanel();
        } else {
            ShowResultPanel();
        }
        return;
    }
    _isWin = true;
    FinishRound(text::RESULT_WIN, sound::WIN);
    Database* db = Database::Instance();
    if (battle.IsEndless()) {
        battle.Endless().RoundWon();
        CloseSurrenderQuestion();
        ShowResultPanel();
        return;
    }
    // The progress is stored the moment the level is won: quitting on the result keeps it.
    if (db) {
        db->SetContinueLevel(db->continueLevel + 1);
        if (const int arena = BattleSystem::ArenaChangeFor(db->continueLevel)) changeSceneIndex = arena;
        if (db->unlockedLevels < db->continueLevel) db->SetUnlockedLevels(db->continueLevel);
    }
    if (db && db->continueLevel == battle.levelPrefabs.Count()) {
        // The last level: the final screen instead of the result.
        screen.ScalePanel(screen.finalMiddle.Get(), 1.0f, duration, {}, engine::EaseType::easeOutQuad);
        screen.SlideY(screen.finaltitleBotParent.Get(), screen.ShownBottomY(), duration, [this] { WakeContinue(); });
        battle.SetCameraEnabled(false);
        screen.HideBattleControls();
        if (screen.cheatText)
            screen.cheatText->text = std::string(GameText(text::FINAL_CHEATS)) + std::to_string(db->cheatCounter);
        return;
    }
    ShowResultPanel();
}

void RoundFlow::ShowResultPanel() {
    BattleScreen& screen = battle.Screen();
    battle.SetCameraEnabled(false);
    screen.HideBattleControls();
    const float duration = screen.animationDuration;
    screen.HideBottom(screen.ManualPanel.Get(), duration * 0.5f);
    screen.HideBottom(screen.FocusPanel.Get(), duration * 0.5f);
    screen.ShowTop(screen.endTopParent.Get(), duration);
    screen.SlideY(screen.endBotParent.Get(), screen.ShownBottomY(), duration, [this] { WakeContinue(); });
    const BattleStory story = BattleStory::Of(battle.Tally(), BattleSeconds());
    for (auto [label, value] :
         {std::pair{screen.storyTime.Get(), &story.time}, std::pair{screen.storyBlue.Get(), &story.blue},
          std::pair{screen.storyRed.Get(), &story.red}, std::pair{screen.storyBest.Get(), &story.best}})
        if (label) label->text = *value;
    screen.ShowStory(true, duration);
}

void RoundFlow::WakeContinue() {
    // Only while the result is still up: a quick continue may already have moved on.
    if (_isRoundFinsihed && !isLeavingScene) BattleScreen::SetShown(battle.Screen().buttonContinue.Get(), true);
}

void RoundFlow::Continue() {
    if (!_isRoundFinsihed || isLeavingScene) return;
    BattleScreen& screen = battle.Screen();
    AudioManager::PlayNamed(sound::CLICK);
    Database* db = Database::Instance();
    const float duration = screen.animationDuration;
    if (battle.IsEndless()) {
        if (!_isWin) {
            screen.ShowStory(false, duration * 0.5f);
            battle.Endless().ShowEndlessResult();
            return;
        }
        if (battle.Endless().LeaveAfterWin()) return;
    } else if (!battle.IsSandbox()) {
        if (db && db->continueLevel == battle.levelPrefabs.Count()) {
            db->SetContinueLevel(0);
            isLeavingScene = true;
            BattleScreen::SetShown(screen.buttonContinue.Get(), false);
            screen.ScalePanel(screen.finalMiddle.Get(), 0.0f, duration, {}, engine::EaseType::easeOutQuad);
            screen.SlideY(screen.finaltitleBotParent.Get(), screen.HiddenBottomY(), duration, [] {
                if (Database* database = Database::Instance()) database->ChangeScene(0);
            });
            return;
        }
        if (changeSceneIndex != 0) {
            const int arena = std::exchange(changeSceneIndex, 0);
            LeaveTo(arena);
            return;
        }
        if (_isWin) ++_adsIndex;
        BattleAds& ads = battle.Ads();
        if (_adsIndex >= ADS_EVERY_WINS && ads.InterstitialReady() && db && db->continueLevel > ADS_FROM_LEVEL_ABOVE) {
            _adsIndex = 0;
            ads.ShowInterstitial();
        }
    }
    // The continue area covers the whole screen, so it goes with the result panels.
    BattleScreen::SetShown(screen.buttonContinue.Get(), false);
    screen.ShowStory(false, duration * 0.5f);
    screen.HideTop(screen.endTopParent.Get(), duration);
    screen.HideBottom(screen.endBotParent.Get(), duration);
    Restart();
}

void RoundFlow::LeaveTo(int arena) {
    isLeavingScene = true;
    if (Database* db = Database::Instance()) db->ChangeScene(arena);
}

void RoundFlow::EscapeMobile() {
    if (_isRoundFinsihed) return;  // a decided round has nothing left to give up
    AudioManager::PlayNamed(sound::CLICK);
    if (!battle.IsEndless()) {
        SurrenderRound();
        return;
    }
    BattleScreen& screen = battle.Screen();
    BattleScreen::SetShown(screen.areYouSureBlocker.Get(), true);
    screen.ScalePanel(screen.areYouSurePanel.Get(), 1.0f, screen.animationDuration,
                      [this] { battle.SetCameraEnabled(false); });
}

void RoundFlow::ConfirmEscape() {
    BattleScreen& screen = battle.Screen();
    screen.CloseDialog(screen.areYouSurePanel.Get(), screen.areYouSureBlocker.Get(), screen.animationDuration * 0.5f,
                       [this] { SurrenderRound(); });
}

void RoundFlow::CancelEscape() {
    BattleScreen& screen = battle.Screen();
    screen.CloseDialog(screen.areYouSurePanel.Get(), screen.areYouSureBlocker.Get(), screen.animationDuration,
                       [this] { battle.SetCameraEnabled(true); });
}

void RoundFlow::CloseSurrenderQuestion() {
    BattleScreen& screen = battle.Screen();
    engine::Entity* blocker = screen.areYouSureBlocker.Get();
    if (!blocker || !blocker->IsActivated()) return;
    screen.CloseDialog(screen.areYouSurePanel.Get(), blocker, screen.animationDuration);
}

void RoundFlow::SurrenderRound() {
    if (isLeavingScene) return;
    SetRoundFinished(true);
    battle.SetCameraEnabled(false);
    battle.ArmyOf(Teams::Team1).SetMoney(0.0f);
    if (battle.Endless().Surrendered()) return;  // endless: the run's summary stays up
    Restart();
}

void RoundFlow::Home() {
    AudioManager::PlayNamed(sound::CLICK);
    LeaveTo(0);
}

}  // namespace game
