#pragma once

#include <vector>

namespace engine {
class Entity;
class TemplateRef;
}  // namespace engine

namespace game {

class BattleSystem;

// Endless mode: round after round against a random red front that grows with the round, on a
// fresh purse of income plus what was left unspent, until a round is lost; the revive offer,
// the endless result and the run's way on to the next endless arena. It owns the run's state
// (rounds won, the revive offer made, the front's budget); the front's grid and roster are the
// battle controller's scene data.
class EndlessRun {
public:
    explicit EndlessRun(BattleSystem& battle) : battle(battle) {}
    EndlessRun(const EndlessRun&) = delete;
    EndlessRun& operator=(const EndlessRun&) = delete;

    // The run goes on from `roundsWon` (the saved state's, when a scene of the run starts).
    void Resume(int roundsWon) { round = roundsWon; }
    // One endless round's placement: the income, the front's budget, the title and the front.
    void SetUpEndless();
    // Puts the front's unit templates on the grid: melee ones from the first column on, the
    // others from the rearmost column back.
    void SpawnFront(const std::vector<const engine::TemplateRef*>& objToSpawn);
    // One red unit of the front at grid cell (indexColumn, prevRowToSpawn); none when the
    // template makes no unit.
    engine::Entity* SpawnOnGrid(const engine::TemplateRef& spawn, int indexColumn, int prevRowToSpawn);

    // A round was won: counted, and the high score raised when passed.
    void RoundWon();
    // A round was lost: offers the revive video, once per scene, when it is ready. False when
    // no offer is made (the result follows).
    bool OfferRevive();
    // Continuing after a won round: every tenth round moves the run to the next endless arena.
    // True when the scene is being left.
    bool LeaveAfterWin();
    // A surrender. In endless mode it ends the run: the endless result sums it up (rounds
    // reached, the record) with its retry and home buttons, and true says the placement must
    // not reopen under it. Outside endless mode the run's state is cleared and false returned.
    bool Surrendered();

    // The revive offer's answers: watch the video, or decline it.
    void ConfirmContinue();
    void CancelContinue();
    // The revive video was watched: the lost round is played again, with extra income from now on.
    void GiveSecondChance();
    // The endless result's retry: a new run in the next endless arena.
    void RetryEndless();
    // The endless result: rounds reached, the record, the high-score badge, the dimmed panel.
    void ShowEndlessResult();

    // Endless rounds won in this run.
    int Round() const { return round; }
    // The front's budget left over after composing (below what any roster unit costs).
    float SpawnUnitMoney() const { return spawnUnitMoney; }
    bool HasWatchedAd() const { return hasWatchedAd; }

private:
    // The front composed from the roster for `spawnUnitMoney`, which it spends.
    std::vector<const engine::TemplateRef*> ComposeFront();

    BattleSystem& battle;
    int round = 0;
    bool hasWatchedAd = false;  // the revive was offered in this scene
    float spawnUnitMoney = 0.0f;
    bool rosterLogged = false;  // the roster's bad entries have been logged
};

}  // namespace game
