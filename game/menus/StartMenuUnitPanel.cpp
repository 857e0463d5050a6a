// The main menu's unit encyclopaedia.
#include "game/menus/StartMenu.h"

namespace game {

// --- to be built ---
void StartMenu::ChooseFaction(int) {}
void StartMenu::ChooseUnit(int) {}
void StartMenu::ChangeInformation(int) {}
void StartMenu::ChangeUnitButtonsSprite() {}

}  // namespace game
