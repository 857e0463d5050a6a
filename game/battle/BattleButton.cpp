#include "game/battle/BattleButton.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiButton.h"
#include "game/battle/BattleSystem.h"

namespace game {

void BattleButton::OnStart() {
    auto* button = GetEntity().GetComponent<engine::ui::UiButton>();
    if (!button) return;
    if (!action.empty()) subscription = button->tapped.Subscribe([this] { Invoke(); });
    if (!pressAction.empty())
        pressSubscription = button->pressStarted.Subscribe([this] { Run("pressAction", pressAction); });
    if (!releaseAction.empty())
        releaseSubscription = button->pressEnded.Subscribe([this] { Run("releaseAction", releaseAction); });
}

void BattleButton::OnDestroy() {
    auto* button = GetEntity().GetComponent<engine::ui::UiButton>();
    if (!button) return;
    if (subscription) button->tapped.Unsubscribe(subscription);
    if (pressSubscription) button->pressStarted.Unsubscribe(pressSubscription);
    if (releaseSubscription) button->pressEnded.Unsubscribe(releaseSubscription);
}

bool BattleButton::Run(std::string_view field, const std::string& name) const {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) return false;
    if (battle->Actions().Run(name, index)) return true;
    engine::Log::Warning("button " + GetEntity().Path() + ": BattleButton." + std::string(field) + " \"" + name +
                         "\" is no battle action");
    return false;
}

}  // namespace game
