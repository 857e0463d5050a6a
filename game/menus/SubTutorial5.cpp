/*
 * Starts the step's wait, then subscribes to the battle's round end, which completes the step
 * through the base class.
 */
#include "game/menus/SubTutorial5.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"

namespace game {

void SubTutorial5::ShowSubTutorial() {
    Shown();
    BattleSystem* battle = BattleSystem::Instance();
    roundEnd.Listen(battle, &BattleSystem::onRoundFinished, [self = engine::Ref<SubTutorial5>(this)] {
        if (self.IsAlive()) self->OnRoundFinishedCallback();
    });
    // Without a battle Listen has subscribed to nothing, so the step waits until something else
    // calls OnSubTutorialCompleted.
    if (!battle)
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for the round's end, but the scene has no battle");
}

void SubTutorial5::OnRoundFinishedCallback() {
    OnSubTutorialCompleted();
    roundEnd.Stop();
}

}  // namespace game
