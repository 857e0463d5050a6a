#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/battle/Army.h"
#include "game/battle/BattleAds.h"
#include "game/battle/BattleClock.h"
#include "game/battle/BattleTally.h"
#include "game/battle/CameraModes.h"
#include "game/battle/CampaignLevels.h"
#include "game/battle/EndlessRun.h"
#include "game/battle/MovementAndPosition.h"
#include "game/battle/RoundFlow.h"
#include "game/core/BattleView.h"
#include "game/core/Campaign.h"
#include "game/core/Singleton.h"
#include "game/presentation/ButtonActions.h"
#include "game/presentation/SoundNames.h"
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
// battle's operations and its authored scene data, and hands its jobs to pieces that own their
// state — the battle screen (`BattleScreen`), placement input (`PlacementInput`), the unit bar
// (`UnitBar`), the campaign's enemies (`EnemyWaves`), the round from start to result
// (`RoundFlow`), the cameras (`CameraModes`), the endless run (`EndlessRun`), the fight's speed
// (`BattleClock`) and its story (`BattleTally`) — and to the two armies and the target queries.
// Its operations forward to the piece that does the job. One per arena scene; found by search
// (it is not kept across scenes). A piece the scene lacks is added at start.
class BattleSystem : public Singleton<BattleSystem>, public Battlefield, public BattleView {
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

    // --- scene data: armies and events ---
    engine::Ref<engine::Entity> _team1Parent;  // where blue units hang
    engine::Ref<engine::Entity> _team2Parent;  // red units; in a campaign, the live level object
    engine::TemplateRef ragDollObjects;        // the arena's loose ragdoll props; a fresh copy every Restart
    engine::Event<> onRoundFinished;
    MovementEvent onPlacedUnit;

    // The phase: placing units (true) or the battle and its result (false).
    bool isPlacing = true;

    // --- scene data: camera ---
    engine::Ref<engine::render::Camera> cam;
    engine::Ref<engine::Entity> camStart;  // the home camera's mark (world pose)
    engine::Ref<engine::render::FollowCameraRig> thirdPersonCamera;

    // --- scene data: levels ---
    CampaignLevels levelPrefabs;  // the campaign's levels, by index (content/levels)
    bool isTesting = false;
    engine::TemplateRef levelTest;

    // --- scene data: the endless front's grid and roster ---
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
    // The fight's speed does not outlive the arena.
    void OnDestroy() override;

    // --- the pieces ---
    BattleScreen& Screen();
    PlacementInput& Placement();
    UnitBar& Bar();
    EnemyWaves& Waves();
    RoundFlow& Flow() { return roundFlow; }
    const RoundFlow& Flow() const { return roundFlow; }
    CameraModes& Cameras() { return cameras; }
    const CameraModes& Cameras() const { return cameras; }
    EndlessRun& Endless() { return endlessRun; }
    // The fight's speed and pause.
    BattleClock& Clock() { return clock; }
    const BattleClock& Clock() const { return clock; }
    // The story of the last fight (from its start; kept until the next one starts).
    BattleTally& Tally() { return tally; }
    const BattleTally& Tally() const { return tally; }
    const EndlessRun& Endless() const { return endlessRun; }
    // The ad placements the endless revive and the interstitial between levels ask.
    BattleAds& Ads() { return ads; }
    // The side's army; a value that is neither side reads as blue.
    Army& ArmyOf(Teams team) { return armies[Index(team)]; }
    const Army& ArmyOf(Teams team) const { return armies[Index(team)]; }
    const std::array<Army, 2>& Armies() const { return armies; }
    // The entity a new unit of the side hangs under (none: a scene root).
    engine::Entity* ParentOf(Teams team) const;
    // The screen buttons' operations by name (see BattleButton).
    ButtonActions& Actions() { return actions; }

    // --- round (RoundFlow) ---
    // Opens a placement phase: both armies off the field, the mode's army and enemies set up.
    void Restart() { roundFlow.Restart(); }
    // Whether units stop fighting: the round is decided, or one side is all dead and its
    // decision waits for the end of the frame.
    bool IsRoundFinished() const override { return roundFlow.IsDecided() || roundFlow.IsDecisionDue(); }
    void SetRoundFinished(bool value) { roundFlow.SetRoundFinished(value); }
    // The start button: wakes both armies (refused with a message while a side is empty or the
    // level's enemies are still coming).
    void StartGame();
    // Counts a death; the death that leaves a side with nobody has the round decided at the end
    // of the frame, never inside the physics step that dealt it.
    void IncreaseDeadCounter(Teams _team) override { roundFlow.CountDeath(_team); }
    int DeadCounter(Teams team) const override { return roundFlow.DeadCounter(team); }
    // Decides the round now when a side has every unit dead: that side has lost.
    void CheckingRound() { roundFlow.CheckingRound(); }
    void SetManualButtonDead(engine::Entity* button, Movement* unit) override {
        cameras.SetManualButtonDead(button, unit);
    }
    void ReturnCamera() override { cameras.ReturnCamera(); }
    // Brings up the result screen; its continue area wakes once the bottom bar is in.
    void ShowResultPanel() { roundFlow.ShowResultPanel(); }
    // Leaves a finished round: the next placement phase, the next arena or the menu.
    void Continue() { roundFlow.Continue(); }
    // The surrender button (and Escape in a battle): gives up at once, or asks first in endless.
    void EscapeMobile() { roundFlow.EscapeMobile(); }
    // The surrender question's answers (endless).
    void ConfirmEscape() { roundFlow.ConfirmEscape(); }
    void CancelEscape() { roundFlow.CancelEscape(); }
    // Gives the round up and opens the placement again (the army is put back, no money kept).
    void SurrenderRound() { roundFlow.SurrenderRound(); }
    // The home button: back to the main menu.
    void Home() { roundFlow.Home(); }
    // The next endless arena after `arena`, in the campaign table's endless order.
    static int NextEndlessArena(int arena) { return Campaign::Current().NextEndlessArena(arena); }
    // The arena campaign level `newLevel` (zero-based) moves to once reached, or 0 when it
    // stays where the level before it was played.
    static int ArenaChangeFor(int newLevel);
    // The fight is on: started and not yet decided.
    bool IsFighting() const { return !isPlacing && !roundFlow.IsDecided(); }
    // Game seconds the last battle has lasted: until now while it runs, until its decision after.
    double BattleSeconds() const { return roundFlow.BattleSeconds(); }
    // Sizes of the armies when the battle started.
    int MaximumCounter(Teams team) const { return roundFlow.MaximumCounter(team); }
    bool IsWin() const { return roundFlow.IsWin(); }
    // For a result: marks the last round won or lost (the round flow sets it).
    void SetWin(bool value) { roundFlow.SetWin(value); }
    // The zero-based campaign level this placement phase loaded (it stays while its result shows).
    int PlayedLevel() const { return roundFlow.PlayedLevel(); }
    float RoundMoney() const { return roundFlow.RoundMoney(); }
    auto SubscribeGameStart(std::function<void()> handler) {
        return roundFlow.onGameStart.Subscribe(std::move(handler));
    }

    // --- camera modes and manual control (CameraModes) ---
    // Free look during placement: the placement bars make way for the planning joystick.
    void MoveCamera() { cameras.SetFreeLook(true); }
    // Ends free look: the placement bars come back; the camera stays where it was flown.
    void ReturnToPlan() { cameras.SetFreeLook(false); }
    // The follow camera on a blue unit (its button in the battle's list); a unit under control
    // before goes back to playing on its own.
    void FocusUnit(Movement* unit) { cameras.FocusUnit(unit); }
    // Takes direct control of the focused unit: the game joystick walks it.
    void ControlUnit() { cameras.ControlUnit(); }
    // Leaves the follow camera (and control) for the battle view.
    void ReturnToBasicCamera() { cameras.ReturnToBasicCamera(); }
    // The focused unit attacks now (when it can); nothing without one.
    void AttackWithControlUnit() { cameras.AttackWithControlUnit(); }
    Movement* FocusedUnit() const { return cameras.FocusedUnit(); }
    // Switches the free camera on or off (a camera without one is ignored); `planning`, when
    // given, sets whether it flies as the planning camera or the battle's.
    void SetCameraEnabled(bool enabled, std::optional<bool> planning = std::nullopt) {
        cameras.SetCameraEnabled(enabled, planning);
    }
    bool IsManualControl() const { return cameras.IsManualControl(); }
    // The free camera on `cam` (found at start); none when the camera has none.
    FreeCam* CameraScript() const { return cameras.CameraScript(); }

    // --- endless (EndlessRun) ---
    // One endless round's placement: the income, the front's budget, the title and the front.
    void SetUpEndless() { endlessRun.SetUpEndless(); }
    // Puts the front's unit templates on the grid: melee ones from the first column on, the
    // others from the rearmost column back.
    void SpawnFront(const std::vector<const engine::TemplateRef*>& objToSpawn) { endlessRun.SpawnFront(objToSpawn); }
    // One red unit of the front at grid cell (indexColumn, prevRowToSpawn); none when the
    // template makes no unit.
    engine::Entity* SpawnOnGrid(const engine::TemplateRef& spawn, int indexColumn, int prevRowToSpawn) {
        return endlessRun.SpawnOnGrid(spawn, indexColumn, prevRowToSpawn);
    }
    // The revive offer's answers: watch the video, or decline it.
    void ConfirmContinue() { endlessRun.ConfirmContinue(); }
    void CancelContinue() { endlessRun.CancelContinue(); }
    // The revive video was watched: the lost round is played again, with extra income from now on.
    void GiveSecondChance() { endlessRun.GiveSecondChance(); }
    // The endless result's retry: a new run in the next endless arena.
    void RetryEndless() { endlessRun.RetryEndless(); }
    // The endless result: rounds reached, the high-score badge, the dimmed panel.
    void ShowEndlessResult() { endlessRun.ShowEndlessResult(); }
    // Endless rounds won in this run.
    int Round() const { return endlessRun.Round(); }
    // The front's budget left over after composing (below what any roster unit costs).
    float SpawnUnitMoney() const { return endlessRun.SpawnUnitMoney(); }
    bool HasWatchedAd() const { return endlessRun.HasWatchedAd(); }

    // The ad network's answers; none is wired yet (see AdHooks).
    AdHooks ads;

    // The one pop-up message of the battle screen; dropped while another is showing.
    void AnimateText(std::string_view _text, float durationShow = 1.0f, float durationClose = 0.5f,
                     SoundName _audio = sound::DUCK);
    engine::ui::UiJoystick* GameJoystick() const override;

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
    float currMoney() const override { return ArmyOf(Teams::Team1).money; }
    // The sandbox armies' placed values.
    float MoneyBlue() const { return ArmyOf(Teams::Team1).money; }
    float MoneyRed() const { return ArmyOf(Teams::Team2).money; }
    bool IsDeleteMode() const;
    bool IsChecking() const;
    int CurrentIndex() const;
    int IndexFaction() const;
    const engine::TemplateRef* ChosenObject() const;
    const std::vector<engine::Ref<const UnitData>>& ChosenData() const;
    bool isEnemySpawned() const;
    int EnemySpawnedIndex() const;
    int EnemyToSpawnTotal() const;
    bool IsAnimatingInformation() const;
    // The mode this scene plays, read from the saved state when the scene starts.
    bool IsSandbox() const { return sandbox; }
    bool IsEndless() const { return endless; }
    // Whether this battle opens the tutorial: the first campaign level, neither sandbox nor
    // endless. Read from the saved state, so it answers before this controller has started.
    bool OpensTutorial() const override;
    // The round's end and the placements, for the tutorial's steps.
    Events BattleEvents() override { return {this, &onRoundFinished, &onPlacedUnit}; }

private:
    friend void RegisterBattleComponents(engine::ComponentRegistry&);

    static int Index(Teams team) { return team == Teams::Team2 ? 1 : 0; }
    // Finds the pieces on this object, adding each the scene lacks. Until it has run (at start,
    // or the first use of a piece's accessor) the const read-outs answer as for an empty battle.
    void FindPieces();
    void AddActions();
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
    RoundFlow roundFlow{*this};
    CameraModes cameras{*this};
    EndlessRun endlessRun{*this};
    BattleClock clock;
    BattleTally tally;

    bool sandbox = false, endless = false;  // read from the saved state at start-up
};

}  // namespace game
