#pragma once

#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/TutorialListener.h"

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
    TutorialListener<> roundEnd;
};

}  // namespace game
