/*
 * Builds the table that links action names to the menu's operations, and shows or hides panels
 * through their scale. A MenuButton gets the table from Actions(), and the entry for its action
 * name calls the bound member function. OnStart fills the table before it selects faction 0 and
 * applies the stored settings. Panel references that are not set are skipped.
 */
#include "game/menus/StartMenu.h"

#include <glm/vec3.hpp>

#include "engine/scene/Entity.h"

namespace game {

void StartMenu::OnStart() {
    AddActions();
    ChooseFaction(0);
    ApplyStoredSettings();
    // The helpers fill in the opening: title, level grid, settings, unit panel, music.
}

void StartMenu::AddActions() {
    // Table callbacks take an int, so operations without a parameter are wrapped in a lambda that
    // ignores it. The member pointer is captured by value because the callback outlives this call.
    const auto add = [this](const char* name, void (StartMenu::*op)()) {
        actions.Add(name, *this, [this, op](int) { (this->*op)(); });
    };
    // Passes the button's number on: running "ChangeQuality" with 2 calls ChangeQuality(2).
    const auto addIndexed = [this](const char* name, void (StartMenu::*op)(int)) {
        actions.Add(name, *this, [this, op](int index) { (this->*op)(index); });
    };
    // Buttons refer to operations by these strings, so a renamed string must be changed in the
    // buttons' content too.
    add("GoToLevelSelection", &StartMenu::GoToLevelSelection);
    add("GoToButtons", &StartMenu::GoToButtons);
    add("GoToSandbox", &StartMenu::GoToSandbox);
    add("GoToButtonsSandbox", &StartMenu::GoToButtonsSandbox);
    addIndexed("GoToSandboxLevels", &StartMenu::GoToSandboxLevels);
    add("GoToSettings", &StartMenu::GoToSettings);
    add("GoToButtonsSettings", &StartMenu::GoToButtonsSettings);
    add("GoToTutorial", &StartMenu::GoToTutorial);
    add("GoToButtonsTutorial", &StartMenu::GoToButtonsTutorial);
    add("ContinueLastLevel", &StartMenu::ContinueLastLevel);
    addIndexed("ChangeLevel", &StartMenu::ChangeLevel);
    add("GoToEndless", &StartMenu::GoToEndless);
    add("OpenTamsel", &StartMenu::OpenTamsel);
    add("ExitGame", &StartMenu::ExitGame);
    addIndexed("ChangeQuality", &StartMenu::ChangeQuality);
    add("MuteBGM", &StartMenu::MuteBGM);
    add("MuteSFX", &StartMenu::MuteSFX);
    addIndexed("ChangeLanguage", &StartMenu::ChangeLanguage);
    addIndexed("ChooseFaction", &StartMenu::ChooseFaction);
    addIndexed("ChooseUnit", &StartMenu::ChooseUnit);
}

// --- to be built: panels and modes ---
void StartMenu::GoToLevelSelection() {}
void StartMenu::GoToButtons() {}
void StartMenu::GoToSandbox() {}
void StartMenu::GoToButtonsSandbox() {}
void StartMenu::GoToSandboxLevels(int) {}
void StartMenu::GoToSettings() {
    if (SettingsPanel) SettingsPanel->SetLocalScale(glm::vec3(1.0f));
}
// Scale 0 shrinks the panel to nothing without deactivating its object; the main buttons then
// return to full size.
void StartMenu::GoToButtonsSettings() {
    StoreSettings();
    if (SettingsPanel) SettingsPanel->SetLocalScale(glm::vec3(0.0f));
    if (buttonParent) buttonParent->SetLocalScale(glm::vec3(1.0f));
}
void StartMenu::GoToTutorial() {
    if (infoPanel) infoPanel->SetLocalScale(glm::vec3(1.0f));
}
void StartMenu::GoToButtonsTutorial() {}
void StartMenu::ContinueLastLevel() {}
void StartMenu::ChangeLevel(int) {}
void StartMenu::GoToEndless() {}
void StartMenu::OpenTamsel() {}
void StartMenu::ExitGame() {}
void StartMenu::SetLevelsButton() {}

}  // namespace game
