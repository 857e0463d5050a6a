#pragma once

#include "game/battle/BattleSystem.h"
#include "game/menus/SubTutorial.h"
#include "game/menus/TutorialListener.h"

namespace game {

// A step that completes when the battle's round is finished (decided or given up).
class SubTutorial5 : public SubTutorial {
public:
    RAGTAG_COMPONENT(SubTutorial5)

    void ShowSubTutorial() override;
    // The round is over: completes the step and stops listening.
    void OnRoundFinishedCallback();

    void OnDestroy() override { roundEnd.Stop(); }

private:
    TutorialListener<BattleSystem> roundEnd;
};

}  // namespace game
