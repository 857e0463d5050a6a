/*
 * Looks up the active StartMenu on each call; without one, Actions returns nullptr.
 */
#include "game/menus/MenuButton.h"

#include "engine/scene/World.h"
#include "game/menus/StartMenu.h"

namespace game {

ButtonActions* MenuButton::Actions() const {
    StartMenu* menu = GetWorld().FindActive<StartMenu>();
    return menu ? &menu->Actions() : nullptr;
}

}  // namespace game
