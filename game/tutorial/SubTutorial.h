#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/tutorial/TutorialEvent.h"

namespace game {

class SubTutorialGroup;

// One step of a tutorial: shows its hint, waits for the player, reports completion to its
// group. What it shows and hides is scene data (its three events); the base step completes
// when something in the scene calls OnSubTutorialCompleted (a SubTutorialCompleteButton),
// the kinds derived from it when the player does what the hint asks.
class SubTutorial : public engine::Component {
public:
    RAGTAG_COMPONENT(SubTutorial)

    TutorialEvent onShowSubTutorial;              // the step is shown: the hint appears
    TutorialEvent onSubTutorialCompleted;         // at once on completion: the hint goes
    TutorialEvent onSubTutorialCompletedDelayed;  // after the delay, just before the next step
    float _subTutorialCompletedDelay = 0.5f;      // seconds of real time between the two

    // The group this step reports to (set by the group); none before.
    virtual SubTutorialGroup* TutorialGroupParent() const;
    virtual void SetTutorialGroupParent(SubTutorialGroup* group);
    // Shows the step and starts waiting for its completion.
    virtual void ShowSubTutorial();
    // The step is done: raises onSubTutorialCompleted and, after the delay (0: in this call),
    // OnSubTutorialCompletedDelayed. Ignored unless the step is waiting, so a step completes
    // once per showing.
    virtual void OnSubTutorialCompleted();
    // Raises onSubTutorialCompletedDelayed and lets the group move on.
    virtual void OnSubTutorialCompletedDelayed();

    // Shown and not completed yet.
    bool IsWaiting() const { return waiting; }

protected:
    // The base showing: raises onShowSubTutorial and starts waiting.
    void Shown();

    engine::Ref<SubTutorialGroup> _tutorialGroupParent;

private:
    bool waiting = false;
};

}  // namespace game
