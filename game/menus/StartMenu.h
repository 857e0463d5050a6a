#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/presentation/ButtonActions.h"

namespace engine {
class Entity;
}  // namespace engine

namespace engine::ui {
class UiImage;
class UiScrollArea;
class UiSlider;
class UiText;
}  // namespace engine::ui

namespace game {

class UnitData;

// The main menu's controller. It opens with the title animation, builds the campaign level
// grid, brings the settings controls in line with the stored settings, fills the unit
// encyclopaedia and starts the menu music. Its operations are the menu buttons' actions
// (MenuButton): the panel changes, the level, sandbox and endless choices, which write the
// choice into Database and load a battle scene, the settings handlers and the unit panel.
class StartMenu : public engine::Component {
public:
    RAGTAG_COMPONENT(StartMenu)

    // --- title, panels and level grid ---
    engine::Ref<engine::Entity> titleTopParent;  // upper half of the title, slides down on opening
    engine::Ref<engine::Entity> titleBotParent;  // lower half, slides up
    float gap = 350.0f;                          // local Y units the title halves start away from rest
    float originalTopParent = 0.0f;              // rest local Y of the halves, read at start
    float originalBotParent = 0.0f;
    float animationDuration = 0.25f;  // seconds of every menu tween
    engine::Ref<engine::Entity> buttonParent;
    engine::Ref<engine::Entity> levelSelectionParent;
    engine::Ref<engine::Entity> sandboxParent;
    engine::TemplateRef _levelSelectionTemplate;         // one level button; its first child holds the number label
    engine::Ref<engine::Entity> _spawnContentParent;     // receives the level buttons
    engine::Ref<engine::ui::UiScrollArea> _levelScroll;  // scrolled so the level played next is in view
    engine::Ref<engine::Entity> levelNotice;             // says for a moment why a locked level does not open
    engine::Ref<engine::ui::UiText> levelNoticeText;
    float noticeSeconds = 2.0f;  // how long the notice stays (real time)
    engine::Ref<engine::ui::UiText> highscoreText;
    engine::Ref<engine::Entity> SettingsPanel;
    engine::Ref<engine::Entity> infoPanel;
    std::string externalLink;  // the video link; only http and https addresses open

    // --- settings ---
    engine::Ref<engine::Entity> checkedBGM;  // shown while the music is off
    engine::Ref<engine::Entity> checkedSFX;  // shown while the effects are off
    engine::Ref<engine::ui::UiImage> potatoImg;
    engine::Ref<engine::ui::UiImage> mediumImg;
    engine::Ref<engine::ui::UiImage> highImg;
    int potatoQuality = 0;  // the picture quality each button selects
    int mediumQuality = 1;
    int highQuality = 2;
    glm::vec4 disabledButtonColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};  // the quality in use
    engine::Ref<engine::ui::UiImage> engBtn;                                                 // language 0's button
    engine::Ref<engine::ui::UiImage> indoBtn;                                                // language 1's
    engine::Ref<engine::ui::UiImage> englishBtn;                                             // language 2's
    std::string engOn, engOff, indOn, indOff;  // sprites of the first two language buttons, selected and not
    std::string enOn, enOff;                   // ... of the third
    glm::vec4 languageOnColor{1.0f};           // tints with those sprites, so plain buttons read too
    glm::vec4 languageOffColor{1.0f};
    engine::Ref<engine::ui::UiSlider> sensitivitySlider;

    // --- unit information panel ---
    engine::Ref<engine::ui::UiImage> characterImage;
    engine::Ref<engine::ui::UiText> unitNameText;
    engine::Ref<engine::ui::UiText> healthText;
    engine::Ref<engine::ui::UiText> atkDamageText;
    engine::Ref<engine::ui::UiText> atkCooldownText;
    engine::Ref<engine::ui::UiText> speedText;
    engine::Ref<engine::ui::UiText> targetText;
    engine::Ref<engine::ui::UiText> attackRangeText;
    engine::Ref<engine::ui::UiText> priceText;
    engine::Ref<engine::ui::UiText> specialText;
    std::vector<engine::Ref<engine::ui::UiImage>> unitButtons;
    std::vector<engine::Ref<engine::ui::UiImage>> factionButtons;
    std::string factionOn, factionOff;        // sprites of the selected and the other faction tabs
    engine::Ref<engine::Entity> secretImage;  // overlay shown for a locked secret unit
    // Tints of the selected and the other faction tabs, with the sprites, so plain tabs read too.
    glm::vec4 factionOnColor{1.0f};
    glm::vec4 factionOffColor{1.0f};

    void OnStart() override;

    // The operations menu buttons run, by name ("GoToSettings", "ChangeQuality", ...).
    ButtonActions& Actions() { return actions; }

    // --- panels and modes ---
    void GoToLevelSelection();
    void GoToButtons();
    void GoToSandbox();
    void GoToButtonsSandbox();
    void GoToSandboxLevels(int x);
    void GoToSettings();
    void GoToButtonsSettings();  // stores the settings first
    void GoToTutorial();         // opens the unit information panel
    void GoToButtonsTutorial();
    void ContinueLastLevel();
    // Loads the arena of campaign level index `ashiap`; above the last level nothing happens.
    void ChangeLevel(int ashiap);
    void GoToEndless();
    void OpenTamsel();  // opens externalLink in the desktop's browser
    void ExitGame();
    void SetLevelsButton();  // builds the level grid
    // A tap on a locked level: the refusal sound and the notice that says why.
    void RefuseLockedLevel();

    // --- settings ---
    void ChangeQuality(int x);
    void MuteBGM();
    void MuteSFX();
    void ChangeLanguage(int x);
    void OnValueChanged(float val);

    // --- unit information panel ---
    void ChooseFaction(int index);
    void ChooseUnit(int index);
    void ChangeInformation(int index);
    void ChangeUnitButtonsSprite();

    int IndexUnit() const { return indexUnit; }
    int IndexFaction() const { return indexFaction; }
    const std::vector<engine::Ref<const UnitData>>& ChosenData() const { return chosenData; }

private:
    // Adds every operation above to the action table.
    void AddActions();
    // Brings the audio manager and the settings controls in line with the stored settings.
    void ApplyStoredSettings();
    // Stores the quality, mute and sensitivity values.
    void StoreSettings();
    bool SelectQuality(int x);  // the render quality and tints of quality button x; false for another x
    void ShowLanguage(int x);   // the looks of the language buttons with language x selected
    // Scales a panel to `scale` (0 seconds: at once) and then runs `then`; none is skipped.
    void ScalePanel(engine::Entity* panel, float scale, float seconds, std::function<void()> then);
    // Slides a title half to local Y `y` (0 seconds: at once) and then runs `then`.
    void SlideTitle(engine::Entity* half, float y, float seconds, std::function<void()> then);
    // Plays the click, folds `from` up and then unfolds `to`.
    void SwitchPanel(engine::Entity* from, engine::Entity* to);
    // Scrolls the level grid so the row of the level played next is in view.
    void ScrollToNextLevel();

    ButtonActions actions;
    std::vector<engine::Ref<const UnitData>> chosenData;  // none once a record is gone
    int indexUnit = 0;
    int indexFaction = 0;
};

}  // namespace game
