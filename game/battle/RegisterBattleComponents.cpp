#include "game/battle/RegisterBattleComponents.h"

#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/battle/BattleButton.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/EnemyWaves.h"
#include "game/battle/FreeCam.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/UnitBar.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {
void RegisterScreen(engine::ComponentRegistry& registry) {
    using S = BattleScreen;
    registry.Register<BattleScreen>()
        .Field("currMoneyText", &S::currMoneyText)
        .Field("moneyTextBlue", &S::moneyTextBlue)
        .Field("moneyTextRed", &S::moneyTextRed)
        .Field("moneyPanelUsual", &S::moneyPanelUsual)
        .Field("moneyPanelSandbox", &S::moneyPanelSandbox)
        .Field("cheatText", &S::cheatText)
        .Field("fightReadouts", &S::fightReadouts)
        .Field("liveCountBlue", &S::liveCountBlue)
        .Field("liveCountRed", &S::liveCountRed)
        .Field("speedText", &S::speedText)
        .Field("pauseText", &S::pauseText)
        .Field("storyPanel", &S::storyPanel)
        .Field("storyTime", &S::storyTime)
        .Field("storyBlue", &S::storyBlue)
        .Field("storyRed", &S::storyRed)
        .Field("storyBest", &S::storyBest)
        .Field("topManual", &S::topManual)
        .Field("buttonManual", &S::buttonManual)
        .Field("contentTransform", &S::contentTransform)
        .Field("ManualPanel", &S::ManualPanel)
        .Field("FocusPanel", &S::FocusPanel)
        .Field("returnToBasicCameraBtn", &S::returnToBasicCameraBtn)
        .Field("controlUnitBtn", &S::controlUnitBtn)
        .Field("healthImg", &S::healthImg)
        .Field("cooldownImg", &S::cooldownImg)
        .Field("joystickMoveGame", &S::joystickMoveGame)
        .Field("joystickMovePlan", &S::joystickMovePlan)
        .Field("joystickRotate", &S::joystickRotate)
        .Field("zoomInButton", &S::zoomInButton)
        .Field("zoomOutButton", &S::zoomOutButton)
        .Field("zoomParentButton", &S::zoomParentButton)
        .Field("topParent", &S::topParent)
        .Field("botParent", &S::botParent)
        .Field("endTopParent", &S::endTopParent)
        .Field("endBotParent", &S::endBotParent)
        .Field("resultText", &S::resultText)
        .Field("informationText", &S::informationText)
        .Field("continueText", &S::continueText)
        .Field("levelText", &S::levelText)
        .Field("finalMiddle", &S::finalMiddle)
        .Field("finaltitleBotParent", &S::finaltitleBotParent)
        .Field("finalText", &S::finalText)
        .Field("gap", &S::gap)
        .Field("animationDuration", &S::animationDuration)
        .Field("buttonMove", &S::buttonMove)
        .Field("undoSpawnButton", &S::undoSpawnButton)
        .Field("buttonContinue", &S::buttonContinue)
        .Field("backtoPlan", &S::backtoPlan)
        .Field("buttonEscape", &S::buttonEscape)
        .Field("endlessResultText", &S::endlessResultText)
        .Field("endlessRecordText", &S::endlessRecordText)
        .Field("beatHighscore", &S::beatHighscore)
        .Field("blockerEndless", &S::blockerEndless)
        .Field("endlessLosePanel", &S::endlessLosePanel)
        .Field("areYouSurePanel", &S::areYouSurePanel)
        .Field("areYouSureBlocker", &S::areYouSureBlocker)
        .Field("continueEndlessPanel", &S::continueEndlessPanel)
        .Field("continueEndlessBlocker", &S::continueEndlessBlocker)
        .Field("adsIndicator", &S::adsIndicator)
        .Field("panelUnlock", &S::panelUnlock);
}

// Placement and the unit bar are registered together because ChooseUnit takes its pick from the
// bar.
void RegisterPlacement(engine::ComponentRegistry& registry) {
    using P = PlacementInput;
    // Only the four public authored members are bound. The chosen type, the delete and free look
    // flags, the saved outline and placementMask stay out, since they are working state; the mask
    // in particular is resolved from the names in _layerMask.
    registry.Register<PlacementInput>()
        .Field("currentPlaceableObject", &P::currentPlaceableObject)
        .Field("PlaceAreaBlue", &P::PlaceAreaBlue)
        .Field("PlaceAreaRed", &P::PlaceAreaRed)
        .Field("_layerMask", &P::_layerMask);
    using B = UnitBar;
    // unitButtons and unitPrices are parallel lists: entry i of each belongs to the type at index
    // i. The bar copes with a shorter price list by leaving the extra buttons without a label. The
    // On and Off pairs are the two looks of a faction tab.
    registry.Register<UnitBar>()
        .Field("unitButtons", &B::unitButtons)
        .Field("unitPrices", &B::unitPrices)
        .Field("factionButtons", &B::factionButtons)
        .Field("factionOn", &B::factionOn)
        .Field("factionOff", &B::factionOff)
        .Field("factionOnColor", &B::factionOnColor)
        .Field("factionOffColor", &B::factionOffColor);
}
}  // namespace

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    RegisterUnitComponents(registry);
    // Units reach the battle through the Battlefield interface; the scene's controller is it.
    Battlefield::SetFinder([]() -> Battlefield* { return BattleSystem::Instance(); });
    // The menus and the tutorial reach it through BattleView.
    BattleView::SetFinder([]() -> BattleView* { return BattleSystem::Instance(); });
    // A level whose budget, army or positions fall outside these fails to load as a whole; one
    // without an army is a level of no enemies, and said so in the log.
    registry.RegisterStruct<UnitAndPosition>("UnitAndPosition")
        .Field("_unitFaction", &UnitAndPosition::_unitFaction, engine::InRange(0, UnitDataManager::FACTION_COUNT - 1))
        .Field("_unitName", &UnitAndPosition::_unitName, engine::Required())
        .Field("_unitPos", &UnitAndPosition::_unitPos, engine::InRange(-1000, 1000));
    registry.Register<LevelUnitAndPosData>()
        .Field("_levelMoney", &LevelUnitAndPosData::_levelMoney, engine::InRange(0, 1e9))
        .Field("_unitAndPosArray", &LevelUnitAndPosData::_unitAndPosArray, engine::Expected("a level of no enemies"));
    ActionButton::RegisterFields<BattleButton>(registry.Register<BattleButton>());
    RegisterScreen(registry);
    RegisterPlacement(registry);
    registry.Register<FreeCam>()
        .Field("lookSensitivity", &FreeCam::lookSensitivity)
        .Field("originalSpeed", &FreeCam::originalSpeed)
        .Field("rotationLerpTime", &FreeCam::rotationLerpTime)
        .Field("isPlanning", &FreeCam::isPlanning)
        .Field("target", &FreeCam::target)
        .Field("offset", &FreeCam::offset)
        .Field("smoothSpeed", &FreeCam::smoothSpeed)
        .Field("isFollowing", &FreeCam::isFollowing)
        .Field("joystickMoveGame", &FreeCam::joystickMoveGame)
        .Field("joystickMovePlan", &FreeCam::joystickMovePlan)
        .Field("joystickRotate", &FreeCam::joystickRotate)
        .Field("wheelStep", &FreeCam::wheelStep);
    registry.Register<EnemyWaves>().Field("_placementSequenceDelay", &EnemyWaves::_placementSequenceDelay);
    registry.Register<BattleSystem>()
        .Field("_team1Parent", &BattleSystem::_team1Parent)
        .Field("_team2Parent", &BattleSystem::_team2Parent)
        .Field("ragDollObjects", &BattleSystem::ragDollObjects)
        .Field("isPlacing", &BattleSystem::isPlacing)
        .Field("cam", &BattleSystem::cam)
        .Field("camStart", &BattleSystem::camStart)
        .Field("thirdPersonCamera", &BattleSystem::thirdPersonCamera)
        .Field("isTesting", &BattleSystem::isTesting)
        .Field("levelTest", &BattleSystem::levelTest)
        .Field("startSpawn", &BattleSystem::startSpawn)
        .Field("spawnGapX", &BattleSystem::spawnGapX)
        .Field("maxColumnSpawn", &BattleSystem::maxColumnSpawn)
        .Field("spawnGapZ", &BattleSystem::spawnGapZ)
        .Field("maxRowSpawn", &BattleSystem::maxRowSpawn)
        .Field("_endlessUnits", &BattleSystem::_endlessUnits);
}

}  // namespace game
