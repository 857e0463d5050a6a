// The battle from the start button to the next placement phase: starting the fight, counting
// the dead, deciding who won, storing campaign progress and the endless high score, the
// result and final screens, continuing, surrendering, going home.

#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/PlacementInput.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace game {

namespace {

// The image of the first child's first child of a manual-control button: the unit's portrait.
engine::ui::UiImage* PortraitOf(engine::Entity& button) {
    // Both levels are tested before front() is called, because front() on an empty list is
    // undefined. A button built differently gives nullptr and simply goes without a portrait.
    if (button.Children().empty()) return nullptr;
    engine::Entity* frame = button.Children().front();
    if (frame->Children().empty()) return nullptr;
    return frame->Children().front()->GetComponent<engine::ui::UiImage>();
}

// The interstitial between campaign levels: from the second win continued in an arena, and
// only once the early levels are behind.
constexpr int ADS_EVERY_WINS = 2;
// Compared with a strict greater-than, so a continueLevel of 30 shows nothing and 31 is the first
// that can.
constexpr int ADS_FROM_LEVEL_ABOVE = 30;
// Won endless rounds per endless arena.
constexpr int ROUNDS_PER_ENDLESS_ARENA = 10;

}  // namespace

// Returns the arena to move to, or 0 for staying. If levels 9 and 10 map to arenas 1 and 2,
// ArenaChangeFor(10) gives 2, while a level in the same arena as the one before gives 0. Level 0
// has no predecessor and also gives 0, so 0 can't be used to ask for a change to arena 0.
int BattleSystem::ArenaChangeFor(int newLevel) {
    const int arena = CampaignLevels::ArenaFor(newLevel);
    return newLevel > 0 && arena != CampaignLevels::ArenaFor(newLevel - 1) ? arena : 0;
}

void BattleSystem::StartGame() {
    // Both refusals come before any state is touched, so a rejected start leaves placement running
    // as it was. An empty army would also have a maximum of 0, equal to its dead counter from the
    // outset.
    if (Team1Stats().empty() || Team2Stats().empty()) {
        AnimateText(BattleScreen::Text("你没有部队！", "Tidak ada unit"), 2.0f, 0.5f, "duck");
        return;
    }
    if (!isEnemySpawned()) {
        AnimateText(BattleScreen::Text("Wait, the enemies are stil preparing", "Eits tunggu dulu, musuhnya belum siap"),
                    2.0f, 0.5f, "duck");
        return;
    }
    AudioManager::PlayNamed("click");
    cheatCounter = 0;
    // The army sizes are frozen here as the death counts that end the round. CheckingRound
    // compares for equality, so the counters have to restart at 0 together with them and each
    // death must be counted once.
    maximumCounterTeam1 = static_cast<int>(Team1Stats().size());
    maximumCounterTeam2 = static_cast<int>(Team2Stats().size());
    counterTeam1 = 0;
    counterTeam2 = 0;
    SetCameraEnabled(true, false);

    // Runs before placement and screen are dereferenced below, which is done without null tests.
    FindPieces();
    BattleScreen::SetShown(placement->currentPlaceableObject.Get(), false);
    BattleScreen::SetShown(placement->PlaceAreaBlue.Get(), false);
    BattleScreen::SetShown(placement->PlaceAreaRed.Get(), false);

    // Tags and stats are applied to both armies before OnGameStart is raised, so its listeners see
    // units already set up.
    ChangeChildTag(Team1Stats(), "Team1");
    ChangeChildTag(Team2Stats(), "Team2");
    SetUpCharacterStats(Team1Stats(), Teams::Team1);
    SetUpCharacterStats(Team2Stats(), Teams::Team2);

    isPlacing = false;
    placement->ClearChoice();
    screen->ShowBattle();
    // Only Team1 gets manual-control buttons. References whose unit is gone are skipped, though
    // they still count towards the maximum taken above.
    for (const engine::Ref<Movement>& unit : Team1Stats())
        if (unit) {
            unit->manualBtn = AddManualButton(*unit);
            WireFocusButton(unit->manualBtn.Get(), *unit);
        }

    // The -1.0 lies below any start time that counts as valid, which is how BattleSeconds
    // recognises a round still running.
    battleStartedAt = GetWorld().time.time;
    roundFinishedAt = -1.0;
    OnGameStart.Raise();
}

// Gives the length of the current or last battle in world time. Started at 12 and finished at 40
// it returns 28, and still 28 when the clock reads 55; unfinished at 20 it returns 8. A negative
// start time means no battle yet and gives 0.
double BattleSystem::BattleSeconds() const {
    if (battleStartedAt < 0.0) return 0.0;
    const double end = roundFinishedAt >= battleStartedAt ? roundFinishedAt : GetWorld().time.time;
    return end - battleStartedAt;
}

// Clones the authored button under the scrolling content and puts the unit's picture on it. It
// returns nullptr when the source is unset or the clone fails; a missing portrait image or missing
// unit data only leaves the picture as authored.
engine::Entity* BattleSystem::AddManualButton(const Movement& unit) {
    auto source = screen->buttonManual.Get();
    if (!source) return nullptr;
    engine::Entity* button = GetWorld().Instantiate(*source, screen->contentTransform.Get());
    if (!button) return nullptr;
    if (engine::ui::UiImage* portrait = PortraitOf(*button); portrait && unit.currentUnitData)
        portrait->sprite = unit.currentUnitData->unitImage;
    return button;
}

// Any team other than Team2 counts as Team1. Deaths after the end of the round still raise the
// counters but no longer run the check, so a late death can't turn a win into a loss or store
// progress twice.
void BattleSystem::IncreaseDeadCounter(Teams _team) {
    if (_team == Teams::Team2)
        ++counterTeam2;
    else
        ++counterTeam1;
    if (!IsRoundFinished()) CheckingRound();
}

int BattleSystem::DeadCounter(Teams team) const { return team == Teams::Team2 ? counterTeam2 : counterTeam1; }

// The shared end of a round: raises the finished flag, then sets the result text in the current
// language and plays the sound. It doesn't show a panel; CheckingRound picks that afterwards.
void BattleSystem::FinishRound(std::string_view language0, std::string_view language1, std::string_view sound) {
    SetRoundFinished(true);
    if (screen && screen->resultText) screen->resultText->text = std::string(BattleScreen::Text(language0, language1));
    AudioManager::PlayNamed(sound);
}

// Decides the round after a death. With a maximum of 5, the fifth death in an army ends it and the
// fourth does nothing. Sandbox names the winning colour and touches no progress; the other modes
// treat Team1 as the player, so its wipe is a loss and Team2's a win.
void BattleSystem::CheckingRound() {
    FindPieces();
    if (IsSandbox()) {
        // The colour named is the survivor's: Team1 wiped out means red wins. Team1 is tested
        // first, so it decides if both counts are full.
        if (counterTeam1 == maximumCounterTeam1)
            FinishRound("红色胜利", "Merah Menang", "win");
        else if (counterTeam2 == maximumCounterTeam2)
            FinishRound("蓝色胜利", "Biru Menang", "win");
        if (_isRoundFinsihed) ShowResultPanel();
        return;
    }
    const float duration = screen->animationDuration;
    if (counterTeam1 == maximumCounterTeam1) {
        focusedUnit.Reset();
        _isWin = false;
        FinishRound("失败", "Kalah...", "lose");
        if (IsEndless()) {
            CloseSurrenderQuestion();
            // The callback is tested for being set before it is called, since calling an empty
            // std::function throws. While the offer is up the result panel is not shown, so the
            // continue button isn't woken by it.
            if (!hasWatchedAd && ads.reviveVideoReady && ads.reviveVideoReady()) {
                // The revive offer, once per scene.
                BattleScreen::SetShown(screen->continueEndlessBlocker.Get(), true);
                // Set when the offer appears, whether or not a video is watched. SurrenderRound
                // clears it again along with the round count.
                hasWatchedAd = true;
                BattleScreen::SetShown(screen->continueEndlessPanel.Get(), true);
                ScalePanel(screen->continueEndlessPanel.Get(), 1.0f, duration,
                           [this] { BattleScreen::SetShown(screen->areYouSureBlocker.Get(), false); });
            } else {
                ShowResultPanel();
            }
        } else {
            ShowResultPanel();
        }
    }
    if (counterTeam2 == maximumCounterTeam2) {
        focusedUnit.Reset();
        _isWin = true;
        FinishRound("胜利", "Menang!", "win");
        Database* db = Database::Instance();
        if (IsEndless()) {
            // Counted before the comparison, so round holds the wins including this one: with a
            // high score of 9, the tenth win stores 10, and an equal score is not stored again.
            ++round;
            if (db && db->highScore < round) db->SetHighScore(round);
            CloseSurrenderQuestion();
            ShowResultPanel();
            return;
        }
        // The progress is stored the moment the level is won: quitting on the result keeps it.
        if (db) {
            // The lines below read continueLevel as the level after the one just won.
            // changeSceneIndex only notes the arena for Continue to act on, so the result can be
            // shown first. unlockedLevels only goes up: winning level 3 with 20 unlocked leaves
            // 20.
            db->SetContinueLevel(db->continueLevel + 1);
            if (const int arena = ArenaChangeFor(db->continueLevel)) changeSceneIndex = arena;
            if (db->unlockedLevels < db->continueLevel) db->SetUnlockedLevels(db->continueLevel);
        }
        // Levels count from 0, so the number after the last equals the count: with 40 levels,
        // winning level 39 makes continueLevel 40.
        if (db && db->continueLevel == levelPrefabs.Count()) {
            // The last level: the final screen instead of the result.
            ScalePanel(screen->finalMiddle.Get(), 1.0f, duration, {}, engine::EaseType::easeOutQuad);
            screen->SlideY(screen->finaltitleBotParent.Get(), screen->ShownBottomY(), duration,
                           [this] { WakeContinue(); });
            SetCameraEnabled(false);
            if (screen->cheatText) screen->cheatText->text = "cheats: " + std::to_string(db->cheatCounter);
            return;
        }
        ShowResultPanel();
    }
}

// Clears the battle panels in half the time the result takes to arrive. The continue button is
// woken only when the bottom panel has finished sliding, so a tap during the slide doesn't skip
// the result.
void BattleSystem::ShowResultPanel() {
    FindPieces();
    SetCameraEnabled(false);
    const float duration = screen->animationDuration;
    screen->HideBottom(screen->ManualPanel.Get(), duration * 0.5f);
    screen->HideBottom(screen->FocusPanel.Get(), duration * 0.5f);
    screen->ShowTop(screen->endTopParent.Get(), duration);
    screen->SlideY(screen->endBotParent.Get(), screen->ShownBottomY(), duration, [this] { WakeContinue(); });
}

void BattleSystem::WakeContinue() {
    // Only while the result is still up: a quick continue may already have moved on.
    if (_isRoundFinsihed && !isLeavingScene) BattleScreen::SetShown(screen->buttonContinue.Get(), true);
}

// Leaves the result by the first route that applies: the endless result after a loss, a new
// endless arena, the end of the campaign, a new campaign arena, or else Restart in the same scene.
// The opening test drops taps made outside a result or once a scene change is under way.
void BattleSystem::Continue() {
    if (!_isRoundFinsihed || isLeavingScene) return;
    FindPieces();
    AudioManager::PlayNamed("click");
    Database* db = Database::Instance();
    const float duration = screen->animationDuration;
    if (IsEndless()) {
        if (!_isWin) {
            ShowEndlessResult();
            return;
        }
        // Round 20 moves on and round 13 restarts here. The test for 0 is needed because 0 % 10 is
        // also 0. The round is put in the database first, since the change of scene ends this
        // controller's part in the run.
        if (round != 0 && round % ROUNDS_PER_ENDLESS_ARENA == 0 && db) {
            db->currentRound = round;
            LeaveTo(NextEndlessArena(db->currentSceneIndex));
            return;
        }
    } else if (!IsSandbox()) {
        // isLeavingScene is raised before the closing animation, so a second tap can't run this
        // branch again with the level already back at 0. The scene changes only when the slide is
        // done.
        if (db && db->continueLevel == levelPrefabs.Count()) {
            db->SetContinueLevel(0);
            isLeavingScene = true;
            BattleScreen::SetShown(screen->buttonContinue.Get(), false);
            ScalePanel(screen->finalMiddle.Get(), 0.0f, duration, {}, engine::EaseType::easeOutQuad);
            screen->SlideY(screen->finaltitleBotParent.Get(), screen->HiddenBottomY(), duration, [this] {
                if (Database* database = Database::Instance()) database->ChangeScene(0);
            });
            return;
        }
        // The exchange reads and clears the pending arena in one step, so it is used once.
        // Returning here also means that a win leading to a new arena isn't counted for the
        // interstitial.
        if (changeSceneIndex != 0) {
            const int arena = std::exchange(changeSceneIndex, 0);
            LeaveTo(arena);
            return;
        }
        // The count is reset only when the other conditions hold too. If no advertisement is ready
        // at 2 it keeps growing, and the next continue that meets them shows one, even after a
        // loss.
        if (_isWin) ++_adsIndex;
        if (_adsIndex >= ADS_EVERY_WINS && ads.interstitialPlayReady && ads.interstitialPlayReady() && db &&
            db->continueLevel > ADS_FROM_LEVEL_ABOVE) {
            _adsIndex = 0;
            if (ads.showInterstitialPlay) ads.showInterstitialPlay();
        }
    }
    // The continue area covers the whole screen, so it goes with the result panels.
    BattleScreen::SetShown(screen->buttonContinue.Get(), false);
    screen->HideTop(screen->endTopParent.Get(), duration);
    screen->HideBottom(screen->endBotParent.Get(), duration);
    Restart();
}

// The flag goes up before the change is requested, so Continue, WakeContinue and SurrenderRound do
// nothing from then on.
void BattleSystem::LeaveTo(int arena) {
    isLeavingScene = true;
    if (Database* db = Database::Instance()) db->ChangeScene(arena);
}

// Outside endless mode this gives up at once. Endless has a run to lose, so it raises the blocker
// and asks first; the camera is switched off when the panel has finished growing.
void BattleSystem::EscapeMobile() {
    AudioManager::PlayNamed("click");
    if (!IsEndless()) {
        SurrenderRound();
        return;
    }
    FindPieces();
    BattleScreen::SetShown(screen->areYouSureBlocker.Get(), true);
    ScalePanel(screen->areYouSurePanel.Get(), 1.0f, screen->animationDuration, [this] { SetCameraEnabled(false); });
}

// Surrender waits until the dialog has closed, at half the usual time, so Restart doesn't run
// underneath it.
void BattleSystem::ConfirmEscape() {
    FindPieces();
    CloseDialog(screen->areYouSurePanel.Get(), screen->areYouSureBlocker.Get(), screen->animationDuration * 0.5f,
                [this] { SurrenderRound(); });
}

void BattleSystem::CancelEscape() {
    FindPieces();
    CloseDialog(screen->areYouSurePanel.Get(), screen->areYouSureBlocker.Get(), screen->animationDuration,
                [this] { SetCameraEnabled(true); });
}

// Called when an endless round ends by itself while the question may be open. The blocker's active
// state stands for the question being open; otherwise nothing is animated. It uses screen
// directly, so the caller must have run FindPieces.
void BattleSystem::CloseSurrenderQuestion() {
    engine::Entity* blocker = screen->areYouSureBlocker.Get();
    if (!blocker || !blocker->IsActivated()) return;
    CloseDialog(screen->areYouSurePanel.Get(), blocker, screen->animationDuration);
}

// Ends the run: money, round count, revive offer and stored round are all cleared before Restart,
// so the next placement starts without them. The round is marked finished even if the fight was
// still going.
void BattleSystem::SurrenderRound() {
    if (isLeavingScene) return;
    SetRoundFinished(true);
    SetCameraEnabled(false);
    ArmyOf(Teams::Team1).SetMoney(0.0f);
    round = 0;
    hasWatchedAd = false;
    if (Database* db = Database::Instance()) db->currentRound = 0;
    Restart();
}

void BattleSystem::Home() {
    AudioManager::PlayNamed("click");
    LeaveTo(0);
}

// Without a panel the callback runs at once, so a flow waiting on it, such as a surrender, still
// goes on. Earlier tweens owned by the panel are cancelled first; otherwise closing a panel that
// is still opening would leave two tweens driving its scale.
void BattleSystem::ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then,
                              engine::EaseType ease) {
    if (!panel) {
        if (then) then();
        return;
    }
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.CancelOwnedBy(*panel, false);
    engine::Tween tween = tweens.ScaleTo(*panel, glm::vec3(scale), seconds);
    tween.SetEase(ease);
    if (then) tween.SetCallbackOwner(*this).SetOnComplete(std::move(then));
}

void BattleSystem::CloseDialog(engine::Entity* panel, engine::Entity* blocker, float seconds,
                               std::function<void()> then) {
    // Held as a Ref because the lambda runs after the tween, when a raw pointer might no longer be
    // valid. The blocker goes only once the panel has shrunk to nothing, and the caller's action
    // comes last.
    engine::Ref<engine::Entity> inputBlocker = blocker;
    ScalePanel(panel, 0.0f, seconds, [inputBlocker, then = std::move(then)] {
        BattleScreen::SetShown(inputBlocker.Get(), false);
        if (then) then();
    });
}

}  // namespace game
