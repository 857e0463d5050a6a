#include "game/battle/BattleButton.h"

#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "game/battle/BattleSystem.h"

namespace game {

void BattleButton::OnStart() {
    if (auto* button = GetEntity().GetComponent<engine::ui::UiButton>())
        subscription = button->onClick.Subscribe([this] { Invoke(); });
}

void BattleButton::OnDestroy() {
    if (auto* button = GetEntity().GetComponent<engine::ui::UiButton>(); button && subscription)
        button->onClick.Unsubscribe(subscription);
}

void BattleButton::Invoke() const {
    BattleSystem* battle = BattleSystem::Instance();
    if (!battle) return;
    switch (action) {
        case Action::ChooseFaction:
            battle->ChooseFaction(index);
            break;
        case Action::ChooseUnit:
            battle->ChooseUnit(index);
            break;
        case Action::ClearAllUnits:
            battle->ClearAllUnits();
            break;
        case Action::UndoSpawn:
            battle->UndoSpawn();
            break;
    }
}

}  // namespace game
