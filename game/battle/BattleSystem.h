#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/EaseType.h"
#include "game/battle/Army.h"
#include "game/presentation/ButtonActions.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/MovementAndPosition.h"
#include "game/core/Singleton.h"
#include "game/units/Battlefield.h"
#include "game/units/Teams.h"

namespace engine {
class Body;
class ComponentRegistry;
class Entity;
struct RayHit;
namespace render {
class Camera;
class FollowCameraRig;
}  // namespace render
}  // namespace engine

namespace game {

class BattleScreen;
class EnemyWaves;
class FreeCam;
class Movement;
class PlacementInput;
class UnitBar;
class UnitData;

// The controller of a battle arena and the face the rest of the game sees: it carries the
// battle's operations and state, and hands its jobs to pieces on its own object — the battle
// screen (`BattleScreen`), placement input (`PlacementInput`), the unit bar (`UnitBar`), the
// campaign's enemies (`EnemyWaves`) — and to the two armies and the target queries. One per arena scene;
// found by search (it is not kept across scenes). A piece the scene lacks is added at start.
class BattleSystem : public Singleton<BattleSystem>, public Battlefield {
public:
    RAGTAG_COMPONENT(BattleSystem)
    using Teams = game::Teams;

    static constexpr int MAXIMUM_CHEAT_NORMAL = 3;
    static constexpr int MAXIMUM_CHEAT_ENDLESS = 2;
    static constexpr float MONEY_SUCCESS = 420.0f;
    static constexpr float MONEY_SKIP = 150.0f;
    static constexpr float MONEY_FAIL = 50.0f;
    static constexpr int MAXIMUM_INCREMENT_ROUND = 40;
    static constexpr float START_MONEY = 750.0f;
    static constexpr float ROUND_MONEY_INCREMENT = 100.0f;
    static constexpr float ROUND_MONEY_DISADVANTAGE = 150.0f;
    static constexpr float MAX_ROTATE_SENSITIVITY = 180.0f;

    // --- armies and events (scene data first) ---
    engine::Ref<engine::Entity> _team1Parent;  // where blue units hang
    engine::Ref<engine::Entity> _team2Parent;  // red units; in a campaign, the live level object
    engine::TemplateRef ragDollObjects;        // the arena's loose ragdoll props; a fresh copy every Restart
    engine::Event<> onRoundFinished;
    MovementEvent onPlacedUnit;

    // --- round state ---
    int counterTeam1 = 0;  // blue units dead this round
    int counterTeam2 = 0;
    bool isPlacing = true;

    // --- camera ---
    engine::Ref<engine::render::Camera> cam;
    engine::Ref<engine::Entity> camStart;  // the home camera's mark (world pose)
    engine::Ref<engine::render::FollowCameraRig> thirdPersonCamera;

    // --- levels ---
    CampaignLevels levelPrefabs;  // the campaign's levels, by index (content/levels)
    bool isTesting = false;
    engine::TemplateRef levelTest;

    // --- endless ---
    engine::Ref<engine::Entity> startSpawn;
    float spawnGapX = 3.0f;
    int maxColumnSpawn = 7;
    float spawnGapZ = 3.5f;
    int maxRowSpawn = 9;
    std::vector<engine::TemplateRef> _endlessUnits;

    // The scene's controller, registered at its creation; never created (a scene without one
    // has no battle), so nullptr outside a battle arena.
    static BattleSystem* Instance() { return Singleton::Instance(); }
    // The battle controller is scene-bound: registered, never attached to the container.
    void OnCreate() override { RegisterSceneBound(); }
    void OnStart() override;
    void OnFrame() override;

    // --- the pieces ---
    BattleScreen& Screen();
    PlacementInput& Placement();
    UnitBar& Bar();
    EnemyWaves& Waves();
    // The side's army; a value that is neither side reads as blue.
    Army& ArmyOf(Teams team) { return armies[Index(team)]; }
    const Army& ArmyOf(Teams team) const { return armies[Index(team)]; }
    const std::array<Army, 2>& Armies() const { return armies; }
    // The entity a new unit of the side hangs under (none: a scene root).
    engine::Entity* ParentOf(Teams team) const;
    // The free camera on `cam` (found at start); none when the camera has none.
    FreeCam* CameraScript() const;
    // The screen buttons' operations by name (see BattleButton).
    ButtonActions& Actions() { return actions; }

    // --- round ---
    void Restart();
    bool IsRoundFinished() const override { return _isRoundFinsihed; }
    void SetRoundFinished(bool value);
    // The start button: wakes both armies (refused with a message while a side is empty or the
    // level's enemies are still coming).
    void StartGame();
    void IncreaseDeadCounter(Teams _team) override;
    int DeadCounter(Teams team) const override;
    // Decides the round after a death: a side with every unit dead has lost.
    void CheckingRound();
    void SetManualButtonDead(engine::Entity* button, Movement* unit) override;
    void ReturnCamera() override;
    // Brings up the result screen; its continue area wakes once the bottom bar is in.
    void ShowResultPanel();
    // Leaves a finished round: the next placement phase, the next arena or the menu.
    void Continue();
    // The surrender button (and Escape in a battle): gives up at once, or asks first in endless.
    void EscapeMobile();
    // The surrender question's answers (endless).
    void ConfirmEscape();
    void CancelEscape();
    // Gives the round up and opens the placement again (the army is put back, no money kept).
    void SurrenderRound();
    // The home button: back to the main menu.
    void Home();
    // The next endless arena after `arena`: 1, 2, 3, then 1 again.
    static int NextEndlessArena(int arena) { return arena + 1 >= 4 ? 1 : arena + 1; }
    // The arena campaign level `newLevel` (zero-based) moves to once reached, or 0 when it
    // stays where the level before it was played.
    static int ArenaChangeFor(int newLevel);

    // --- camera modes and manual control ---
    // Free look during placement: the placement bars make way for the planning joystick.
    void MoveCamera();
    // Ends free look: the placement bars come back; the camera stays where it was flown.
    void ReturnToPlan();
    // The follow camera on a blue unit (its button in the battle's list); a unit under control
    // before goes back to playing on its own.
    void FocusUnit(Movement* unit);
    // Takes direct control of the focused unit: the game joystick walks it.
    void ControlUnit();
    // Leaves the follow camera (and control) for the free camera.
    void ReturnToBasicCamera();
    // The focused unit attacks now (when it can); nothing without one.
    void AttackWithControlUnit();
    Movement* FocusedUnit() const;
    // Switches the free camera on or off (a camera without one is ignored); `planning`, when
    // given, sets whether it flies as the planning camera or the battle's.
    void SetCameraEnabled(bool enabled, std::optional<bool> planning = std::nullopt);
    bool IsManualControl() const { return isManual; }
    // The fight is on: started and not yet decided.
    bool IsFighting() const { return !isPlacing && !_isRoundFinsihed; }
    // Game seconds the last battle has lasted: until now while it runs, until its decision after.
    double BattleSeconds() const;
    // Sizes of the armies when the battle started.
    int MaximumCounter(Teams team) const { return team == Teams::Team2 ? maximumCounterTeam2 : maximumCounterTeam1; }
    bool isEnemySpawned() const;
    bool IsWin() const { return _isWin; }
    auto SubscribeGameStart(std::function<void()> handler) { return OnGameStart.Subscribe(std::move(handler)); }
    // The one pop-up message of the battle screen; dropped while another is showing.
    void AnimateText(std::string_view _text, float durationShow = 1.0f, float durationClose = 0.5f,
                     std::string_view _audio = "duck");
    engine::ui::UiJoystick* GameJoystick() const override;

    // --- endless ---
    // One endless round's placement: the income, the front's budget, the title and the front.
    void SetUpEndless();
    // Puts the front's unit templates on the grid: melee ones from the first column on, the
    // others from the rearmost column back.
    void SpawnFront(const std::vector<const engine::TemplateRef*>& objToSpawn);
    // One red unit of the front at grid cell (indexColumn, prevRowToSpawn); none when the
    // template makes no unit.
    engine::Entity* SpawnOnGrid(const engine::TemplateRef& spawn, int indexColumn, int prevRowToSpawn);
    // The revive offer's answers: watch the video, or decline it.
    void ConfirmContinue();
    void CancelContinue();
    // The revive video was watched: the lost round is played again, with extra income from now on.
    void GiveSecondChance();
    // The endless result's retry: a new run in the next endless arena.
    void RetryEndless();
    // The endless result: rounds reached, the high-score badge, the dimmed panel.
    void ShowEndlessResult();
    // Endless rounds won in this run.
    int Round() const { return round; }
    // The zero-based campaign level this placement phase loaded (it stays while its result shows).
    int PlayedLevel() const { return playedLevel; }
    // The front's budget left over after composing (below what any roster unit costs).
    float SpawnUnitMoney() const { return spawnUnitMoney; }
    bool HasWatchedAd() const { return hasWatchedAd; }

    // What the ad network answers; none of it is wired yet, so nothing is ever ready (the
    // interstitial between levels and the revive video are then simply not offered).
    struct AdHooks {
        std::function<bool()> interstitialPlayReady;  // none: not ready
        std::function<void()> showInterstitialPlay;
        std::function<bool()> reviveVideoReady;  // none: not ready
        // Shows the revive video; its outcome comes back through GiveSecondChance,
        // ShowEndlessResult (skipped) or CancelContinue (failed). None: it fails at once.
        std::function<void()> showReviveVideo;
    };
    AdHooks ads;

    // --- placement and money ---
    void PlacingObject();
    // Buys the chosen type at the marker for side `val` (0 campaign, 1 sandbox blue, 2 sandbox
    // red) and moves that side's money by `price`, only when a unit was made.
    void AddUnit(int val, float price, bool useSound = true, bool showWarning = true);
    // Makes the chosen type at the marker under `parent` and records it in the army.
    Movement* SpawnUnit(engine::Entity* parent, Army& army);
    void DeleteUnitNormal(const engine::RayHit& hit);
    void DeleteUnitSandbox(const engine::RayHit& hit);
    void ClearAllUnits();
    void UndoSpawn();
    void ChooseUnit(int index);
    void ChooseFaction(int index);
    void ChangeUnitButtonsSprite();
    // Buys the army's recorded placements again for side `val`, free of any warning.
    void SpawnPreviousUnits(int val, Army& army);
    void SetUpCharacterStats(const std::vector<engine::Ref<Movement>>& list, Teams team);
    void ChangeChildTag(const std::vector<engine::Ref<Movement>>& list, std::string_view teamName);
    bool IsPointerOverUIObject() const;

    // --- target queries (the asker's own side) ---
    Movement* GetClosestTarget(Movement* _self, Teams _team, bool isFriend = false) const override;
    std::vector<Movement*> GetClosestTargets(Movement* _self, Teams _team, int totalTarget,
                                             bool isFriend = false) const override;
    Movement* GetFurthestTarget(const engine::Body* _self, Teams _team) const override;
    Movement* GetRandomTarget(Teams _team) const override;
    // The living enemies in list order; nullopt when there are none.
    std::optional<std::vector<Movement*>> GetAllTarget(Teams _team) const override;

    // --- the armies under their battle names ---
    std::vector<engine::Ref<Movement>>& Team1Stats() { return ArmyOf(Teams::Team1).units; }
    std::vector<engine::Ref<Movement>>& Team2Stats() { return ArmyOf(Teams::Team2).units; }
    const std::vector<engine::Ref<Movement>>& Team1Stats() const { return ArmyOf(Teams::Team1).units; }
    const std::vector<engine::Ref<Movement>>& Team2Stats() const { return ArmyOf(Teams::Team2).units; }
    const std::vector<Army::PlacedUnit>& Team1Placed() const { return ArmyOf(Teams::Team1).placed; }
    const std::vector<Army::PlacedUnit>& Team2Placed() const { return ArmyOf(Teams::Team2).placed; }

    // --- read-outs for the screen and for tests ---
    // The campaign purse (the blue army's money).
    float currMoney() const { return ArmyOf(Teams::Team1).money; }
    // The sandbox armies' placed values.
    float MoneyBlue() const { return ArmyOf(Teams::Team1).money; }
    float MoneyRed() const { return ArmyOf(Teams::Team2).money; }
    float RoundMoney() const { return roundMoney; }
    bool IsDeleteMode() const;
    bool IsChecking() const;
    int CurrentIndex() const;
    int IndexFaction() const;
    const engine::TemplateRef* ChosenObject() const;
    const std::vector<UnitData*>& ChosenData() const;
    int EnemySpawnedIndex() const;
    int EnemyToSpawnTotal() const;
    bool IsAnimatingInformation() const;
    // The mode this scene plays, read from the saved state when the scene starts.
    bool IsSandbox() const { return sandbox; }
    bool IsEndless() const { return endless; }
    // Whether this battle opens the tutorial: the first campaign level, neither sandbox nor
    // endless. Read from the saved state, so it answers before this controller has started.
    bool OpensTutorial() const;

    // For a result: marks the last round won or lost (the round flow sets it).
    void SetWin(bool value) { _isWin = value; }

private:
    friend void RegisterBattleComponents(engine::ComponentRegistry&);

    static int Index(Teams team) { return team == Teams::Team2 ? 1 : 0; }
    // Finds the pieces on this object, adding each the scene lacks. Until it has run (at start,
    // or the first use of a piece's accessor) the const read-outs answer as for an empty battle.
    void FindPieces();
    void AddActions();
    void AddCameraActions();
    // Each frame of the battle while a unit is focused: the rotate joystick orbits the follow
    // camera, and the focus panel shows the unit's health and attack readiness.
    void FollowFocusedUnit();
    // A manual-control button's click focuses its unit.
    void WireFocusButton(engine::Entity* button, Movement& unit);
    void SendCameraHome();
    // Marks the round decided with its result text and sound.
    void FinishRound(std::string_view language0, std::string_view language1, std::string_view sound);
    // Scales a pop-up panel (none is ignored) and runs `then` when it has arrived.
    void ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then = {},
                    engine::EaseType ease = engine::EaseType::easeOutCubic);
    // Scales a dialog to 0, then switches its input blocker off and runs `then`.
    void CloseDialog(engine::Entity* panel, engine::Entity* blocker, float seconds, std::function<void()> then = {});
    // Closes the surrender question if it is open (the round was decided meanwhile).
    void CloseSurrenderQuestion();
    // Loads a scene by arena number through the saved state (0: the main menu).
    void LeaveTo(int arena);
    // Wakes the continue area once a result has slid in, unless the round has moved on meanwhile.
    void WakeContinue();
    // The front composed from the roster for `spawnUnitMoney`, which it spends.
    std::vector<const engine::TemplateRef*> ComposeFront();
    // Loads the campaign level (or the test army) for a placement phase and starts its enemies.
    void LoadLevel();
    // A manual-control entry for a blue unit in the battle's list, showing its portrait.
    engine::Entity* AddManualButton(const Movement& unit);
    // Takes a placed unit of `army` off the field: its record and unit go, its object is
    // destroyed and its price moves the army's money by `refundSign` (+1: back into a campaign
    // purse; -1: off a sandbox army's value). False when `object` is none of the army's placed units.
    bool DeletePlaced(Army& army, engine::Entity* object, float refundSign);

    std::array<Army, 2> armies;  // by Teams: blue, red
    ButtonActions actions;
    engine::Ref<BattleScreen> screen;
    engine::Ref<PlacementInput> placement;
    engine::Ref<UnitBar> bar;
    engine::Ref<EnemyWaves> waves;
    engine::Ref<FreeCam> cameraScript;

    engine::Event<> OnGameStart;
    engine::Ref<engine::Entity> ragDollTemporary;

    bool _isRoundFinsihed = false;
    double battleStartedAt = -1.0;  // game time of the last start, -1 before any
    double roundFinishedAt = -1.0;  // game time of the last decision
    bool _isWin = false;
    int maximumCounterTeam1 = 0;
    int maximumCounterTeam2 = 0;
    int changeSceneIndex = 0;
    int _adsIndex = 0;
    int cheatCounter = 0;
    float roundMoney = 0.0f;

    bool isManual = false;
    engine::Ref<Movement> focusedUnit;
    float rotateSensitivity = 80.0f;

    bool hasWatchedAd = false;
    float spawnUnitMoney = 0.0f;
    bool isLeavingScene = false;
    bool rosterLogged = false;  // the endless roster's bad entries have been logged  // a scene change is under way: no
                                // further result handling
    int round = 0;
    int playedLevel = 0;
    int secretUnitIndex = 0;

    bool sandbox = false, endless = false;  // read from the saved state at start-up
};

}  // namespace game
