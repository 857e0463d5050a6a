// The settings panel's handlers of the main menu.
#include "game/menus/StartMenu.h"

namespace game {

// --- to be built ---
void StartMenu::ChangeQuality(int) {}
void StartMenu::MuteBGM() {}
void StartMenu::MuteSFX() {}
void StartMenu::ChangeLanguage(int) {}
void StartMenu::OnValueChanged(float) {}
void StartMenu::ApplyStoredSettings() {}
void StartMenu::StoreSettings() {}

}  // namespace game
