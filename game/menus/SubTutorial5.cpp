#include "game/menus/SubTutorial5.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/battle/BattleSystem.h"

namespace game {

void SubTutorial5::ShowSubTutorial() {
    StopListening();
    Shown();
    if (BattleSystem* battle = BattleSystem::Instance()) {
        listenedTo = battle;
        subscription = battle->onRoundFinished.Subscribe([self = engine::Ref<SubTutorial5>(this)] {
            if (self.IsAlive()) self->OnRoundFinishedCallback();
        });
    } else {
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             " waits for the round's end, but the scene has no battle");
    }
}

void SubTutorial5::OnRoundFinishedCallback() {
    OnSubTutorialCompleted();
    StopListening();
}

void SubTutorial5::StopListening() {
    if (BattleSystem* battle = listenedTo.Get()) battle->onRoundFinished.Unsubscribe(subscription);
    listenedTo.Reset();
    subscription = 0;
}

}  // namespace game
