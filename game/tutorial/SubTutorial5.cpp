#include "game/tutorial/SubTutorial5.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/core/BattleView.h"

namespace game {

void SubTutorial5::ShowSubTutorial() {
    Shown();
    BattleView* battle = BattleView::Current();
    const BattleView::Events events = battle ? battle->BattleEvents() : BattleView::Events{};
    roundEnd.Listen(events.owner.Get(), events.roundFinished, [self = engine::Ref<SubTutorial5>(this)] {
        if (self.IsAlive()) self->OnRoundFinishedCallback();
    });
    if (!battle)
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for the round's end, but the scene has no battle");
}

void SubTutorial5::OnRoundFinishedCallback() {
    OnSubTutorialCompleted();
    roundEnd.Stop();
}

}  // namespace game
