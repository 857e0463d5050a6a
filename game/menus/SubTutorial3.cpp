#include "game/menus/SubTutorial3.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/battle/BattleSystem.h"
#include "game/units/Movement.h"

namespace game {

void SubTutorial3::ShowSubTutorial() {
    StopListening();
    if (BattleSystem* battle = BattleSystem::Instance()) {
        listenedTo = battle;
        subscription = battle->onPlacedUnit.Subscribe([self = engine::Ref<SubTutorial3>(this)](Movement* unit) {
            if (self.IsAlive()) self->OnPlacedUnitCallback(unit);
        });
    } else {
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for placed units, but the scene has no battle");
    }
    Shown();
}

void SubTutorial3::OnPlacedUnitCallback(Movement* unit) {
    const BattleSystem* battle = listenedTo.Get();
    if (!unit || !battle) return;
    if (battle->currMoney() - unit->price >= unit->price) return;
    StopListening();
    OnSubTutorialCompleted();
}

void SubTutorial3::StopListening() {
    if (BattleSystem* battle = listenedTo.Get()) battle->onPlacedUnit.Unsubscribe(subscription);
    listenedTo.Reset();
    subscription = 0;
}

}  // namespace game
