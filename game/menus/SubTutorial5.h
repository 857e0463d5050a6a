#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/menus/SubTutorial.h"

namespace game {

class BattleSystem;

// A step that completes when the battle's round is finished (decided or given up).
class SubTutorial5 : public SubTutorial {
public:
    RAGTAG_COMPONENT(SubTutorial5)

    void ShowSubTutorial() override;
    // The round is over: completes the step and stops listening.
    void OnRoundFinishedCallback();

    void OnDestroy() override { StopListening(); }

private:
    void StopListening();

    engine::Ref<BattleSystem> listenedTo;
    engine::Event<>::Subscription subscription = 0;
};

}  // namespace game
