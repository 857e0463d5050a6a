#pragma once

#include "game/presentation/ActionButton.h"

namespace game {

// A button of the battle screen: runs the battle controller's actions ("ChooseFaction",
// "UndoSpawn", ...).
class BattleButton : public ActionButton {
public:
    RAGTAG_COMPONENT(BattleButton)

protected:
    ButtonActions* Actions() const override;
};

}  // namespace game
