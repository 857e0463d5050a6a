#include "game/menus/RegisterMenuComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "game/menus/MenuButton.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/StartMenu.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<SplashScreen>()
        .Field("duration", &SplashScreen::duration)
        .Field("nextScene", &SplashScreen::nextScene);

    ActionButton::RegisterFields<MenuButton>(registry.Register<MenuButton>());

    using M = StartMenu;
    registry.Register<StartMenu>()
        .Field("titleTopParent", &M::titleTopParent)
        .Field("titleBotParent", &M::titleBotParent)
        .Field("gap", &M::gap)
        .Field("animationDuration", &M::animationDuration)
        .Field("buttonParent", &M::buttonParent)
        .Field("levelSelectionParent", &M::levelSelectionParent)
        .Field("sandboxParent", &M::sandboxParent)
        .Field("_levelSelectionTemplate", &M::_levelSelectionTemplate)
        .Field("_spawnContentParent", &M::_spawnContentParent)
        .Field("_levelScroll", &M::_levelScroll)
        .Field("levelNotice", &M::levelNotice)
        .Field("levelNoticeText", &M::levelNoticeText)
        .Field("noticeSeconds", &M::noticeSeconds)
        .Field("highscoreText", &M::highscoreText)
        .Field("SettingsPanel", &M::SettingsPanel)
        .Field("infoPanel", &M::infoPanel)
        .Field("externalLink", &M::externalLink)
        .Field("checkedBGM", &M::checkedBGM)
        .Field("checkedSFX", &M::checkedSFX)
        .Field("potatoImg", &M::potatoImg)
        .Field("mediumImg", &M::mediumImg)
        .Field("highImg", &M::highImg)
        .Field("potatoQuality", &M::potatoQuality)
        .Field("mediumQuality", &M::mediumQuality)
        .Field("highQuality", &M::highQuality)
        .Field("disabledButtonColor", &M::disabledButtonColor)
        .Field("engBtn", &M::engBtn)
        .Field("indoBtn", &M::indoBtn)
        .Field("englishBtn", &M::englishBtn)
        .Field("engOn", &M::engOn)
        .Field("engOff", &M::engOff)
        .Field("indOn", &M::indOn)
        .Field("indOff", &M::indOff)
        .Field("enOn", &M::enOn)
        .Field("enOff", &M::enOff)
        .Field("languageOnColor", &M::languageOnColor)
        .Field("languageOffColor", &M::languageOffColor)
        .Field("sensitivitySlider", &M::sensitivitySlider)
        .Field("characterImage", &M::characterImage)
        .Field("unitNameText", &M::unitNameText)
        .Field("healthText", &M::healthText)
        .Field("atkDamageText", &M::atkDamageText)
        .Field("atkCooldownText", &M::atkCooldownText)
        .Field("speedText", &M::speedText)
        .Field("targetText", &M::targetText)
        .Field("attackRangeText", &M::attackRangeText)
        .Field("priceText", &M::priceText)
        .Field("specialText", &M::specialText)
        .Field("unitButtons", &M::unitButtons)
        .Field("factionButtons", &M::factionButtons)
        .Field("factionOn", &M::factionOn)
        .Field("factionOff", &M::factionOff)
        .Field("factionOnColor", &M::factionOnColor)
        .Field("factionOffColor", &M::factionOffColor)
        .Field("secretImage", &M::secretImage);
}

}  // namespace game
