#include "game/battle/BattleButton.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiButton.h"
#include "game/battle/BattleSystem.h"

namespace game {

void BattleButton::OnStart() {
    if (auto* button = GetEntity().GetComponent<engine::ui::UiButton>())
        subscription = button->tapped.Subscribe([this] { Invoke(); });
}

void BattleButton::OnDestroy() {
    if (auto* button = GetEntity().GetComponent<engine::ui::UiButton>(); button && subscription)
        button->tapped.Unsubscribe(subscription);
}

bool BattleButton::Invoke() const {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) return false;
    if (battle->Actions().Run(action, index)) return true;
    engine::Log::Warning("button " + GetEntity().Path() + ": BattleButton.action \"" + action +
                         "\" is no battle action");
    return false;
}

}  // namespace game
