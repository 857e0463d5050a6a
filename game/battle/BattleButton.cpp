/*
 * Looks up the current BattleSystem on each call, giving null without one.
 */
#include "game/battle/BattleButton.h"

#include "game/battle/BattleSystem.h"

namespace game {

ButtonActions* BattleButton::Actions() const {
    BattleSystem* battle = BattleSystem::Instance();
    return battle ? &battle->Actions() : nullptr;
}

}  // namespace game
