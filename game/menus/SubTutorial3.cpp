/*
 * Subscribes to the battle's placement event on showing and tests each placed unit's price against
 * the money, dropping the subscription when that test ends the step.
 */
#include "game/menus/SubTutorial3.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/units/Movement.h"

namespace game {

void SubTutorial3::ShowSubTutorial() {
    BattleSystem* battle = BattleSystem::Instance();
    placed.Listen(battle, &BattleSystem::onPlacedUnit, [self = engine::Ref<SubTutorial3>(this)](Movement* unit) {
        if (self.IsAlive()) self->OnPlacedUnitCallback(unit);
    });
    if (!battle)
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for placed units, but the scene has no battle");
    Shown();
}

void SubTutorial3::OnPlacedUnitCallback(Movement* unit) {
    const BattleSystem* battle = placed.Target();
    if (!unit || !battle) return;
    // With 100 money and a price of 40, 60 would remain and the step keeps listening; the next
    // placement leaves 20 and completes it.
    if (battle->currMoney() - unit->price >= unit->price) return;
    placed.Stop();
    OnSubTutorialCompleted();
}

}  // namespace game
