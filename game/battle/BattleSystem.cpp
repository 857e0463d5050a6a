#include "game/battle/BattleSystem.h"

#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/scene/Entity.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/EnemyWaves.h"
#include "game/battle/FreeCam.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/TargetQueries.h"
#include "game/battle/UnitBar.h"
#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/StoredSettings.h"
#include "game/units/Movement.h"

namespace game {

namespace {
engine::Entity* EntityOf(engine::Component* c) { return c ? &c->GetEntity() : nullptr; }

template <class T>
void FindOrAdd(engine::Entity& entity, engine::Ref<T>& piece) {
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

FreeCam* BattleSystem::CameraScript() const { return cameraScript.Get(); }

engine::Entity* BattleSystem::ParentOf(Teams team) const {
    return (team == Teams::Team2 ? _team2Parent : _team1Parent).Get();
}

void BattleSystem::SetRoundFinished(bool value) {
    if (value && !_isRoundFinsihed && !isPlacing) roundFinishedAt = GetWorld().time.time;
    _isRoundFinsihed = value;
    if (value) onRoundFinished.Raise();
}

bool BattleSystem::OpensTutorial() const {
    const Database* db = Database::Instance();
    return db && !db->IsSandbox && !db->IsEndless && db->continueLevel == 0;
}

bool BattleSystem::isEnemySpawned() const { return !waves || waves->isEnemySpawned(); }

void BattleSystem::AnimateText(std::string_view _text, float durationShow, float durationClose,
                               std::string_view _audio) {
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
    AddCameraActions();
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

    if (cam) cameraScript = cam->GetEntity().GetComponent<FreeCam>();
    BattleScreen::SetShown(EntityOf(thirdPersonCamera.Get()), false);
    SetCameraEnabled(false, true);
    if (db) rotateSensitivity = db->sensitivity * MAX_ROTATE_SENSITIVITY + 25.0f;
    // The quality the menu chose, or the stored one (with the mutes) when the game starts here.
    ApplyStoredQualityAndMutes(GetWorld());

    // Restart hides the free-look camera, shows the placement areas and starts placing; here
    // the home camera only starts a little behind its mark, so its first glide shows.
    if (cam && camStart) {
        engine::Entity& camera = cam->GetEntity();
        camera.SetWorldPose(camStart->WorldPosition(), camStart->WorldRotation());
        camera.SetWorldPosition(camera.WorldPosition() - camera.Forward() * 4.0f);
    }

    ui.LayOut(IsSandbox());
    if (db) round = db->currentRound;

    Restart();
}

void BattleSystem::SendCameraHome() {
    BattleScreen::SetShown(EntityOf(thirdPersonCamera.Get()), false);
    // The free camera waits for the glide home; then it is the planning camera.
    SetCameraEnabled(false);
    if (!cam || !camStart) return;
    engine::Entity& camera = cam->GetEntity();
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    tweens.MoveWorld(camera, camStart->WorldPosition(), 1.0f).SetEase(engine::EaseType::easeOutQuad);
    // The rotation tween works in world angles, so the mark's world rotation (not its local
    // angles, which differ below a turned parent).
    tweens.RotateTo(camera, engine::EulerDegreesFromQuat(camStart->WorldRotation()), 1.0f)
        .SetEase(engine::EaseType::easeOutQuad)
        .SetCallbackOwner(*this)
        .SetOnComplete([this] { SetCameraEnabled(true, true); });
}

void BattleSystem::Restart() {
    engine::World& world = GetWorld();
    FindPieces();
    ArmyOf(Teams::Team1).DestroyUnits(world);
    ArmyOf(Teams::Team2).DestroyUnits(world);
    // The previous campaign level goes too, also when none of its enemies came (so no level
    // object is left behind, and its enemy routine ends with it).
    if (!IsSandbox() && !IsEndless() && _team2Parent && _team2Parent->GetComponent<LevelUnitAndPosData>())
        world.Destroy(_team2Parent.Get());

    BattleScreen::SetShown(placement->PlaceAreaBlue.Get(), true);
    BattleScreen::SetShown(placement->PlaceAreaRed.Get(), IsSandbox());

    if (ragDollObjects.IsSet()) {
        if (ragDollTemporary) world.Destroy(ragDollTemporary.Get());
        if (auto props = ragDollObjects.Get()) ragDollTemporary = world.Instantiate(*props);
    }

    SendCameraHome();
    screen->ShowPlacement(IsSandbox());
    isManual = false;
    focusedUnit.Reset();

    if (IsSandbox()) {
        ArmyOf(Teams::Team1).SetMoney(0.0f);
        ArmyOf(Teams::Team2).SetMoney(0.0f);
        if (screen->levelText) screen->levelText->text = "沙盒";
        SpawnPreviousUnits(1, ArmyOf(Teams::Team1));
        SpawnPreviousUnits(2, ArmyOf(Teams::Team2));
    } else if (IsEndless()) {
        SetUpEndless();
    } else {
        LoadLevel();
    }

    _isRoundFinsihed = false;
    _isWin = false;
    isPlacing = true;
    ChooseFaction(0);  // no type chosen: the first tap buys nothing

    OnGameStart.Clear();
}

void BattleSystem::LoadLevel() {
    engine::World& world = GetWorld();
    const Database* db = Database::Instance();
    const int level = db ? db->continueLevel : 0;
    playedLevel = level;
    if (screen->levelText) screen->levelText->text = "关卡 " + std::to_string(level + 1);
    // The budget always comes from the campaign's level, also when a test army is played.
    roundMoney = 0.0f;
    engine::Entity* levelObject = nullptr;
    if (std::shared_ptr<const engine::Template> levelTemplate = levelPrefabs.Get(world, level))
        levelObject = world.Instantiate(*levelTemplate);
    if (levelObject)
        if (const auto* own = levelObject->GetComponent<LevelUnitAndPosData>()) roundMoney = own->LevelMoney();
    if (isTesting && levelTest.IsSet()) {
        if (levelObject) world.Destroy(levelObject);
        levelObject = nullptr;
        if (std::shared_ptr<const engine::Template> test = levelTest.Get()) levelObject = world.Instantiate(*test);
    }
    Army& blue = ArmyOf(Teams::Team1);
    blue.SetMoney(roundMoney);
    if (levelObject) _team2Parent = levelObject;

    if (_isWin)
        blue.placed.clear();
    else
        SpawnPreviousUnits(0, blue);

    waves->Begin(levelObject ? levelObject->GetComponent<LevelUnitAndPosData>() : nullptr);
}

void BattleSystem::OnFrame() {
    if (isPlacing) {
        if (!Placement().IsChecking()) PlacingObject();
        return;
    }
    if (_isRoundFinsihed) {
        if (GetWorld().input.KeyPressed("Space")) Continue();
        return;
    }
    if (GetWorld().input.KeyPressed("Escape")) EscapeMobile();
    if (!isPlacing && !_isRoundFinsihed) FollowFocusedUnit();
}

// --- target queries: one pass over a snapshot of one army (see TargetQueries) ---

Movement* BattleSystem::GetClosestTarget(Movement* _self, Teams _team, bool isFriend) const {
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
