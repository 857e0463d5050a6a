#include "game/tutorial/SubTutorial3.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/core/BattleView.h"
#include "game/units/Movement.h"

namespace game {

void SubTutorial3::ShowSubTutorial() {
    BattleView* battle = BattleView::Current();
    const BattleView::Events events = battle ? battle->BattleEvents() : BattleView::Events{};
    placed.Listen(events.owner.Get(), events.placedUnit, [self = engine::Ref<SubTutorial3>(this)](Movement* unit) {
        if (self.IsAlive()) self->OnPlacedUnitCallback(unit);
    });
    if (!battle)
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for placed units, but the scene has no battle");
    Shown();
}

void SubTutorial3::OnPlacedUnitCallback(Movement* unit) {
    const BattleView* battle = BattleView::Current();
    if (!unit || !battle || !placed.IsListening()) return;
    if (battle->currMoney() - unit->price >= unit->price) return;
    placed.Stop();
    OnSubTutorialCompleted();
}

}  // namespace game
