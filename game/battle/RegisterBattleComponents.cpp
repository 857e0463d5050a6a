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
#include "game/battle/BattleSystem.h"
#include "game/battle/LevelUnitAndPosData.h"
#include "game/units/RegisterUnitComponents.h"

namespace game {

void RegisterBattleComponents(engine::ComponentRegistry& registry) {
    RegisterUnitComponents(registry);
    registry.RegisterStruct<UnitAndPosition>("UnitAndPosition")
        .Field("_unitFaction", &UnitAndPosition::_unitFaction)
        .Field("_unitName", &UnitAndPosition::_unitName)
        .Field("_unitPos", &UnitAndPosition::_unitPos);
    registry.Register<LevelUnitAndPosData>()
        .Field("_levelMoney", &LevelUnitAndPosData::_levelMoney)
        .Field("_unitAndPosArray", &LevelUnitAndPosData::_unitAndPosArray);
    registry.Register<BattleButton>().Field("action", &BattleButton::action).Field("index", &BattleButton::index);
    registry.Register<BattleSystem>()
        .Field("_team1Parent", &BattleSystem::_team1Parent)
        .Field("_team2Parent", &BattleSystem::_team2Parent)
        .Field("ragDollObjects", &BattleSystem::ragDollObjects)
        .Field("counterTeam1", &BattleSystem::counterTeam1)
        .Field("counterTeam2", &BattleSystem::counterTeam2)
        .Field("isPlacing", &BattleSystem::isPlacing)
        .Field("currentPlaceableObject", &BattleSystem::currentPlaceableObject)
        .Field("PlaceAreaBlue", &BattleSystem::PlaceAreaBlue)
        .Field("PlaceAreaRed", &BattleSystem::PlaceAreaRed)
        .Field("_layerMask", &BattleSystem::_layerMask)
        .Field("unitButtons", &BattleSystem::unitButtons)
        .Field("unitPrices", &BattleSystem::unitPrices)
        .Field("factionButtons", &BattleSystem::factionButtons)
        .Field("factionOn", &BattleSystem::factionOn)
        .Field("factionOff", &BattleSystem::factionOff)
        .Field("factionOnColor", &BattleSystem::factionOnColor)
        .Field("factionOffColor", &BattleSystem::factionOffColor)
        .Field("currMoneyText", &BattleSystem::currMoneyText)
        .Field("moneyTextBlue", &BattleSystem::moneyTextBlue)
        .Field("moneyTextRed", &BattleSystem::moneyTextRed)
        .Field("moneyPanelUsual", &BattleSystem::moneyPanelUsual)
        .Field("moneyPanelSandbox", &BattleSystem::moneyPanelSandbox)
        .Field("cheatText", &BattleSystem::cheatText)
        .Field("currMoney", &BattleSystem::currMoney)
        .Field("topManual", &BattleSystem::topManual)
        .Field("buttonManual", &BattleSystem::buttonManual)
        .Field("contentTransform", &BattleSystem::contentTransform)
        .Field("ManualPanel", &BattleSystem::ManualPanel)
        .Field("FocusPanel", &BattleSystem::FocusPanel)
        .Field("returnToBasicCameraBtn", &BattleSystem::returnToBasicCameraBtn)
        .Field("controlUnitBtn", &BattleSystem::controlUnitBtn)
        .Field("healthImg", &BattleSystem::healthImg)
        .Field("cooldownImg", &BattleSystem::cooldownImg)
        .Field("cam", &BattleSystem::cam)
        .Field("camStart", &BattleSystem::camStart)
        .Field("thirdPersonCamera", &BattleSystem::thirdPersonCamera)
        .Field("joystickMoveGame", &BattleSystem::joystickMoveGame)
        .Field("joystickMovePlan", &BattleSystem::joystickMovePlan)
        .Field("joystickRotate", &BattleSystem::joystickRotate)
        .Field("zoomInButton", &BattleSystem::zoomInButton)
        .Field("zoomOutButton", &BattleSystem::zoomOutButton)
        .Field("zoomParentButton", &BattleSystem::zoomParentButton)
        .Field("isTesting", &BattleSystem::isTesting)
        .Field("levelTest", &BattleSystem::levelTest)
        .Field("topParent", &BattleSystem::topParent)
        .Field("botParent", &BattleSystem::botParent)
        .Field("endTopParent", &BattleSystem::endTopParent)
        .Field("endBotParent", &BattleSystem::endBotParent)
        .Field("resultText", &BattleSystem::resultText)
        .Field("informationText", &BattleSystem::informationText)
        .Field("continueText", &BattleSystem::continueText)
        .Field("levelText", &BattleSystem::levelText)
        .Field("finalMiddle", &BattleSystem::finalMiddle)
        .Field("finaltitleBotParent", &BattleSystem::finaltitleBotParent)
        .Field("finalText", &BattleSystem::finalText)
        .Field("gap", &BattleSystem::gap)
        .Field("buttonMove", &BattleSystem::buttonMove)
        .Field("undoSpawnButton", &BattleSystem::undoSpawnButton)
        .Field("buttonContinue", &BattleSystem::buttonContinue)
        .Field("backtoPlan", &BattleSystem::backtoPlan)
        .Field("buttonEscape", &BattleSystem::buttonEscape)
        .Field("endlessResultText", &BattleSystem::endlessResultText)
        .Field("beatHighscore", &BattleSystem::beatHighscore)
        .Field("blockerEndless", &BattleSystem::blockerEndless)
        .Field("endlessLosePanel", &BattleSystem::endlessLosePanel)
        .Field("areYouSurePanel", &BattleSystem::areYouSurePanel)
        .Field("areYouSureBlocker", &BattleSystem::areYouSureBlocker)
        .Field("startSpawn", &BattleSystem::startSpawn)
        .Field("spawnGapX", &BattleSystem::spawnGapX)
        .Field("maxColumnSpawn", &BattleSystem::maxColumnSpawn)
        .Field("spawnGapZ", &BattleSystem::spawnGapZ)
        .Field("maxRowSpawn", &BattleSystem::maxRowSpawn)
        .Field("_endlessUnits", &BattleSystem::_endlessUnits)
        .Field("continueEndlessPanel", &BattleSystem::continueEndlessPanel)
        .Field("continueEndlessBlocker", &BattleSystem::continueEndlessBlocker)
        .Field("adsIndicator", &BattleSystem::adsIndicator)
        .Field("panelUnlock", &BattleSystem::panelUnlock)
        .Field("_placementSequenceDelay", &BattleSystem::_placementSequenceDelay)
        .Field("animationDuration", &BattleSystem::animationDuration);
}

}  // namespace game
