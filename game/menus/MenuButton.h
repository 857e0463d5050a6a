#pragma once

#include "game/presentation/ActionButton.h"

namespace game {

// A button of the main menu: runs the menu's actions ("GoToSettings", "ChangeQuality", ...).
class MenuButton : public ActionButton {
public:
    RAGTAG_COMPONENT(MenuButton)

protected:
    ButtonActions* Actions() const override;
};

}  // namespace game
