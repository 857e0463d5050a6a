#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/presentation/SoundNames.h"
#include "game/units/Teams.h"

namespace engine {
class Entity;
}  // namespace engine

namespace game {

class BattleSystem;
class Movement;

// The battle from a placement phase to the next: opening the phase (armies, level or front),
// the start button, counting the dead, deciding who won, storing campaign progress, the result
// and final screens, continuing, surrendering, going home. It owns the round's state; the
// battle controller reaches it and forwards its operations to it.
//
// A death is counted where it happens, often inside a physics step (a weapon's contact). The
// death that leaves a side with nobody only marks the round for deciding; the decision, with
// its result screen, sounds and saved progress, is made at the end of the frame (or at once
// when no frame is running), so the physics step never runs game consequences.
class RoundFlow {
public:
    explicit RoundFlow(BattleSystem& battle) : battle(battle) {}
    RoundFlow(const RoundFlow&) = delete;
    RoundFlow& operator=(const RoundFlow&) = delete;

    // Opens a placement phase: both armies off the field, the mode's army and enemies set up.
    void Restart();
    // The start button: wakes both armies (refused with a message while a side is empty or the
    // level's enemies are still coming).
    void StartGame();
    // Counts a death of `team`; a side left with nobody has the round decided at the frame's end.
    void CountDeath(Teams team);
    // Decides the round now when a side has every unit dead: that side has lost.
    void CheckingRound();
    // The round's result is settled (a decision, or a surrender).
    bool IsDecided() const { return _isRoundFinsihed; }
    // A side is all dead and the round waits for its decision at the end of the frame.
    bool IsDecisionDue() const { return dueLoser.has_value(); }
    void SetRoundFinished(bool value);
    bool IsWin() const { return _isWin; }
    void SetWin(bool value) { _isWin = value; }
    int DeadCounter(Teams team) const { return team == Teams::Team2 ? counterTeam2 : counterTeam1; }
    // Sizes of the armies when the battle started.
    int MaximumCounter(Teams team) const { return team == Teams::Team2 ? maximumCounterTeam2 : maximumCounterTeam1; }
    // Game seconds the last battle has lasted: until now while it runs, until its decision after.
    double BattleSeconds() const;
    // The zero-based campaign level this placement phase loaded.
    int PlayedLevel() const { return playedLevel; }
    // The placement phase's budget (a campaign level's money, an endless round's purse).
    float RoundMoney() const { return roundMoney; }
    void SetRoundMoney(float money) { roundMoney = money; }

    // Brings up the result screen; its continue area wakes once the bottom bar is in.
    void ShowResultPanel();
    // Leaves a finished round: the next placement phase, the next arena or the menu.
    void Continue();
    void EscapeMobile();
    void ConfirmEscape();
    void CancelEscape();
    // Closes the surrender question if it is open (the round was decided meanwhile).
    void CloseSurrenderQuestion();
    void SurrenderRound();
    void Home();
    // Loads a scene by arena number through the saved state (0: the main menu).
    void LeaveTo(int arena);
    // A scene change is under way: no further result handling.
    bool IsLeavingScene() const { return isLeavingScene; }

    // Raised when a battle starts; emptied by every Restart.
    engine::Event<> onGameStart;

private:
    // The side all of whose units are dead, blue first; none while both still stand.
    std::optional<Teams> WipedOut() const;
    // The decision that `loser` has lost the round: result, sound, stored progress, screens.
    void Decide(Teams loser);
    // Marks the round decided with the result text of `textKey` and the sound.
    void FinishRound(std::string_view textKey, SoundName audio);
    // Wakes the continue area once a result has slid in, unless the round has moved on meanwhile.
    void WakeContinue();
    // Loads the campaign level (or the test army) for a placement phase and starts its enemies.
    void LoadLevel();

    BattleSystem& battle;
    int counterTeam1 = 0;  // blue units dead this round
    int counterTeam2 = 0;
    int maximumCounterTeam1 = 0;
    int maximumCounterTeam2 = 0;
    std::optional<Teams> dueLoser;  // the side wiped out, until the frame's end decides
    bool _isRoundFinsihed = false;
    bool _isWin = false;
    double battleStartedAt = -1.0;  // game time of the last start, -1 before any
    double roundFinishedAt = -1.0;  // game time of the last decision
    int changeSceneIndex = 0;
    int _adsIndex = 0;
    int cheatCounter = 0;
    float roundMoney = 0.0f;
    int playedLevel = 0;
    bool isLeavingScene = false;
    engine::Ref<engine::Entity> ragDollTemporary;  // this phase's copy of the arena's props
};

}  // namespace game
