#include "game/battle/BattleSystem.h"

#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiJoystick.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/EnemyWaves.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/TargetQueries.h"
#include "game/battle/UnitBar.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/StoredSettings.h"
#include "game/units/Movement.h"

namespace game {

namespace {
template <class T>
void FindOrAdd(engine::Entity& entity, engine::Ref<T>& piece) {
    // A reference that is already set wins, then a component found on the entity; only when both
    // are missing is one added. Repeated calls therefore never add a second piece.
    if (piece) return;
    piece = entity.GetComponent<T>();
    if (!piece) piece = entity.AddComponent<T>();
}
}  // namespace

void BattleSystem::FindPieces() {
    engine::Entity& entity = GetEntity();
    FindOrAdd(entity, screen);
    FindOrAdd(entity, placement);
    FindOrAdd(entity, bar);
    FindOrAdd(entity, waves);
}

// This and the three accessors below look for the pieces first, so they may be called before
// OnStart and can dereference without a check.
BattleScreen& BattleSystem::Screen() {
    FindPieces();
    return *screen;
}

PlacementInput& BattleSystem::Placement() {
    FindPieces();
    return *placement;
}

UnitBar& BattleSystem::Bar() {
    FindPieces();
    return *bar;
}

EnemyWaves& BattleSystem::Waves() {
    FindPieces();
    return *waves;
}

engine::Entity* BattleSystem::ParentOf(Teams team) const {
    return (team == Teams::Team2 ? _team2Parent : _team1Parent).Get();
}

bool BattleSystem::OpensTutorial() const {
    const Database* db = Database::Instance();
    return db && !db->IsSandbox && !db->IsEndless && db->continueLevel == 0;
}

// Without a waves piece there is nothing to wait for, so the answer is true.
bool BattleSystem::isEnemySpawned() const { return !waves || waves->isEnemySpawned(); }

void BattleSystem::AnimateText(std::string_view _text, float durationShow, float durationClose, SoundName _audio) {
    Screen().AnimateText(_text, durationShow, durationClose, _audio);
}

engine::ui::UiJoystick* BattleSystem::GameJoystick() const { return screen ? screen->joystickMoveGame.Get() : nullptr; }

void BattleSystem::AddActions() {
    actions.Add("ChooseFaction", *this, [this](int index) { ChooseFaction(index); });
    actions.Add("ChooseUnit", *this, [this](int index) { ChooseUnit(index); });
    actions.Add("ClearAllUnits", *this, [this](int) { ClearAllUnits(); });
    actions.Add("UndoSpawn", *this, [this](int) { UndoSpawn(); });
    actions.Add("StartGame", *this, [this](int) { StartGame(); });
    actions.Add("Continue", *this, [this](int) { Continue(); });
    actions.Add("EscapeMobile", *this, [this](int) { EscapeMobile(); });
    actions.Add("ConfirmEscape", *this, [this](int) { ConfirmEscape(); });
    actions.Add("CancelEscape", *this, [this](int) { CancelEscape(); });
    actions.Add("ConfirmContinue", *this, [this](int) { ConfirmContinue(); });
    actions.Add("CancelContinue", *this, [this](int) { CancelContinue(); });
    actions.Add("RetryEndless", *this, [this](int) { RetryEndless(); });
    actions.Add("Home", *this, [this](int) { Home(); });
    actions.Add("CycleSpeed", *this, [this](int) {
        clock.CycleSpeed();
        Screen().ShowClock(clock);
    });
    actions.Add("TogglePause", *this, [this](int) {
        clock.TogglePause();
        Screen().ShowClock(clock);
    });
    cameras.AddActions(actions);
}

void BattleSystem::OnStart() {
    Database* db = Database::Instance();
    sandbox = db && db->IsSandbox;
    endless = db && db->IsEndless && !sandbox;
    AddActions();

    BattleScreen& ui = Screen();
    ArmyOf(Teams::Team1).moneyLabel = IsSandbox() ? ui.moneyTextBlue : ui.currMoneyText;
    ArmyOf(Teams::Team2).moneyLabel = IsSandbox() ? ui.moneyTextRed : nullptr;
    Placement().Prepare(ui.undoSpawnButton.Get());

    cameras.Prepare();
    // The quality the menu chose, or the stored one (with the mutes) when the game starts here.
    ApplyStoredQualityAndMutes(GetWorld());

    ui.LayOut(IsSandbox());
    if (db) endlessRun.Resume(db->currentRound);

    Restart();
}

void BattleSystem::StartGame() {
    roundFlow.StartGame();
    if (isPlacing) return;  // refused
    tally.Begin(armies);
    Screen().ShowClock(clock);
    Screen().ShowLiveCount(ArmyOf(Teams::Team1).Living(), ArmyOf(Teams::Team2).Living());
}

void BattleSystem::OnDestroy() { clock.Reset(GetWorld()); }

void BattleSystem::OnFrame() {
    if (IsFighting() && clock.ReadKeys(GetWorld().input)) Screen().ShowClock(clock);
    // A button's change of speed (its tap comes after this) counts from the frame after next.
    clock.DecideNextFrame(GetWorld());
    if (isPlacing) {
        if (!Placement().IsChecking()) PlacingObject();
        return;
    }
    if (roundFlow.IsDecided()) {
        if (GetWorld().input.KeyPressed("Space")) Continue();
        return;
    }
    Screen().ShowLiveCount(ArmyOf(Teams::Team1).Living(), ArmyOf(Teams::Team2).Living());
    if (GetWorld().input.KeyPressed("Escape")) EscapeMobile();
    if (!isPlacing && !roundFlow.IsDecided()) cameras.OnBattleFrame();
}

// --- target queries: one pass over a snapshot of one army (see TargetQueries) ---

Movement* BattleSystem::GetClosestTarget(Movement* _self, Teams _team, bool isFriend) const {
    // The query object lives only for this call, as in the queries below, so no result is carried
    // over between calls.
    return TargetQueries(armies).GetClosestTarget(_self, _team, isFriend);
}

std::vector<Movement*> BattleSystem::GetClosestTargets(Movement* _self, Teams _team, int totalTarget,
                                                       bool isFriend) const {
    return TargetQueries(armies).GetClosestTargets(_self, _team, totalTarget, isFriend);
}

Movement* BattleSystem::GetFurthestTarget(const engine::Body* _self, Teams _team) const {
    return TargetQueries(armies).GetFurthestTarget(_self, _team);
}

Movement* BattleSystem::GetRandomTarget(Teams _team) const {
    return TargetQueries(armies).GetRandomTarget(_team, GetWorld().random);
}

std::optional<std::vector<Movement*>> BattleSystem::GetAllTarget(Teams _team) const {
    return TargetQueries(armies).GetAllTarget(_team);
}

}  // namespace game
