#include "game/battle/BattleSystem.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"

namespace game {

namespace {
engine::Entity* EntityOf(engine::Component* c) { return c ? &c->GetEntity() : nullptr; }

}  // namespace

BattleSystem* BattleSystem::Instance() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    State* state = StateFor(*world);
    if (!state) return nullptr;
    if (!state->_instance) state->_instance = world->FindActive<BattleSystem>();
    return state->_instance.Get();
}

void BattleSystem::DestroyArmy(std::vector<engine::Ref<Movement>>& army) {
    for (const engine::Ref<Movement>& unit : army)
        if (unit) GetWorld().Destroy(&unit->GetEntity());
    army.clear();
}

std::string_view BattleSystem::Text(std::string_view language0, std::string_view language1) const {
    const Database* db = Database::Instance();
    return !db || db->currentLanguage == Language::English ? language0 : language1;
}

void BattleSystem::SetRoundFinished(bool value) {
    _isRoundFinsihed = value;
    if (value) onRoundFinished.Raise();
}

void BattleSystem::OnStart() {
    Database* db = Database::Instance();
    sandbox = db && db->IsSandbox;
    endless = db && db->IsEndless && !sandbox;
    if (const engine::PhysicsWorld* physics = engine::Physics(GetWorld()))
        for (const std::string& name : _layerMask)
            if (const int layer = physics->Layers().IndexOf(name); layer >= 0) placementMask |= engine::LayerBit(layer);

    if (db) rotateSensitivity = db->sensitivity * MAX_ROTATE_SENSITIVITY + 25.0f;
    SetShown(buttonContinue.Get(), false);

    zoomPosY = LocalY(zoomParentButton.Get());
    backtoPlanPosY = LocalY(backtoPlan.Get());
    escapePosY = LocalY(buttonEscape.Get());

    if (finalText) finalText->text = Text("点击屏幕即可重新启动！", "Sentuh layar untuk mengulang kembali!");
    if (continueText) continueText->text = Text("点击屏幕继续！", "Sentuh layar untuk lanjut!");

    HideJoysticks();
    SetShown(undoSpawnButton.Get(), true);
    if (auto* image = undoSpawnButton ? undoSpawnButton->GetComponent<engine::ui::UiImage>() : nullptr) {
        deleteButtonOutline = image->outlineColor;
        deleteButtonOutlineWidth = image->outlineWidth;
    }
    SetShown(currentPlaceableObject.Get(), false);

    ApplyGraphicsQuality();

    SetShown(EntityOf(thirdPersonCamera.Get()), false);
    if (cam && camStart) {
        engine::Entity& camera = cam->GetEntity();
        camera.SetWorldPose(camStart->WorldPosition(), camStart->WorldRotation());
        camera.SetWorldPosition(camera.WorldPosition() - camera.Forward() * 4.0f);
    }

    originalTopParent = LocalY(topParent.Get());
    originalBotParent = LocalY(botParent.Get());

    for (engine::Entity* bar : {endTopParent.Get(), topParent.Get(), topManual.Get()}) HideTop(bar, 0.0f);
    for (engine::Entity* bar :
         {endBotParent.Get(), botParent.Get(), finaltitleBotParent.Get(), ManualPanel.Get(), FocusPanel.Get()})
        HideBottom(bar, 0.0f);
    SlideY(zoomParentButton.Get(), zoomPosY - gap, 0.0f);
    SlideY(backtoPlan.Get(), backtoPlanPosY - gap, 0.0f);
    SlideY(buttonEscape.Get(), escapePosY + gap, 0.0f);
    for (engine::Entity* popup : {finalMiddle.Get(), EntityOf(informationText.Get())})
        if (popup) popup->SetLocalScale(glm::vec3(0.0f));
    isAnimatingInformation = false;

    isPlacing = true;
    SetShown(PlaceAreaBlue.Get(), true);
    SetShown(PlaceAreaRed.Get(), IsSandbox());

    ShowTop(topParent.Get(), animationDuration);
    ShowBottom(botParent.Get(), animationDuration);

    SetShown(continueEndlessBlocker.Get(), false);
    SetShown(areYouSureBlocker.Get(), false);
    for (engine::Entity* popup : {continueEndlessPanel.Get(), areYouSurePanel.Get(), endlessLosePanel.Get()})
        if (popup) popup->SetLocalScale(glm::vec3(0.0f));
    if (blockerEndless) {
        if (auto* image = blockerEndless->GetEntity().GetComponent<engine::ui::UiImage>()) image->color.a = 0.0f;
        blockerEndless->GetEntity().SetLocalScale(glm::vec3(0.0f));
    }

    if (db) round = db->currentRound;

    SetShown(moneyPanelUsual.Get(), !IsSandbox());
    SetShown(moneyPanelSandbox.Get(), IsSandbox());
    if (IsSandbox()) SetShown(adsIndicator.Get(), false);

    SetShown(panelUnlock.Get(), false);

    Restart();
}

void BattleSystem::HideJoysticks() {
    SetShown(EntityOf(joystickMoveGame.Get()), false);
    SetShown(joystickMovePlan.Get(), false);
    SetShown(EntityOf(joystickRotate.Get()), false);
}

void BattleSystem::ApplyGraphicsQuality() {
    const Database* db = Database::Instance();
    if (db) engine::render::RenderSettingsOf(GetWorld()).SetQuality(db->GraphicsQuality);
}

void BattleSystem::Restart() {
    engine::World& world = GetWorld();
    DestroyArmy(Team1Stats);
    DestroyArmy(Team2Stats);
    // The previous campaign level goes too, also when none of its enemies came (so no level
    // object is left behind, and its enemy routine ends with it).
    if (!IsSandbox() && !IsEndless() && _team2Parent && _team2Parent->GetComponent<LevelUnitAndPosData>())
        world.Destroy(_team2Parent.Get());

    SetShown(PlaceAreaBlue.Get(), true);
    SetShown(PlaceAreaRed.Get(), IsSandbox());

    if (ragDollObjects.IsSet()) {
        if (ragDollTemporary) world.Destroy(ragDollTemporary.Get());
        if (auto props = ragDollObjects.Get()) ragDollTemporary = world.Instantiate(*props);
    }

    SetShown(EntityOf(thirdPersonCamera.Get()), false);
    if (cam && camStart) {
        engine::Entity& camera = cam->GetEntity();
        engine::Tweens(world).MoveWorld(camera, camStart->WorldPosition(), 1.0f).SetEase(engine::EaseType::easeOutQuad);
        engine::Tweens(world)
            .RotateTo(camera, camStart->LocalEulerAngles(), 1.0f)
            .SetEase(engine::EaseType::easeOutQuad);
    }

    if (contentTransform)
        for (engine::Entity* child : contentTransform->Children()) world.Destroy(child);

    ShowTop(topParent.Get(), animationDuration);
    ShowBottom(botParent.Get(), animationDuration);
    isManual = false;
    focusedUnit.Reset();
    HideTop(topManual.Get(), animationDuration);
    HideBottom(ManualPanel.Get(), animationDuration * 0.5f);
    HideBottom(FocusPanel.Get(), animationDuration * 0.5f);

    if (IsSandbox()) {
        moneyBlue = moneyRed = 0.0f;
        ShowMoney(moneyTextBlue.Get(), moneyBlue);
        ShowMoney(moneyTextRed.Get(), moneyRed);
        if (levelText) levelText->text = "沙盒";
        SpawnPreviousUnits(1, team1Dictionary);
        SpawnPreviousUnits(2, team2Dictionary);
    } else if (!IsEndless()) {
        const Database* db = Database::Instance();
        const int level = db ? db->continueLevel : 0;
        if (levelText) levelText->text = "关卡 " + std::to_string(level + 1);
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
        currMoney = roundMoney;
        ShowMoney(currMoneyText.Get(), currMoney);
        if (levelObject) _team2Parent = levelObject;

        if (_isWin)
            team1Dictionary.clear();
        else
            SpawnPreviousUnits(0, team1Dictionary);

        engine::Ref<LevelUnitAndPosData> data =
            levelObject ? levelObject->GetComponent<LevelUnitAndPosData>() : nullptr;
        enemySpawnedIndex = 0;
        enemyToSpawnTotal = data ? static_cast<int>(data->UnitAndPosArray().size()) : 0;
        if (data) StartRoutine(SpawnUnitTeam2WithDelay(data));
    }

    _isRoundFinsihed = false;
    _isWin = false;
    isPlacing = true;
    chosenObject = nullptr;
    ChooseFaction(0);

    OnGameStart.Clear();

    if (!IsSandbox()) SetShown(adsIndicator.Get(), true);

    HideJoysticks();
    SlideY(zoomParentButton.Get(), zoomPosY - gap, animationDuration);
    SlideY(buttonEscape.Get(), escapePosY + gap, animationDuration);
}

void BattleSystem::OnFrame() {
    if (isPlacing) {
        if (!IsChecking_) PlacingObject();
        return;
    }
}

}  // namespace game
