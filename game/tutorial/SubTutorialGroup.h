#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class SubTutorial;
class TutorialSceneInstance;

// A sequence of tutorial steps shown one after another; its entity is active while one of them
// is shown and switches itself off after the last.
class SubTutorialGroup : public engine::Component {
public:
    RAGTAG_COMPONENT(SubTutorialGroup)

    std::vector<engine::Ref<SubTutorial>> _subTutorials;  // the steps in order

    // The scene's tutorial that owns this group (set by it); none before.
    virtual TutorialSceneInstance* TutorialScene() const;
    virtual void SetTutorialScene(TutorialSceneInstance* scene);

    // Makes this group the parent of each of its steps.
    void WireSteps();
    // Starts at step `startingIndex`: shows it, then switches the group's entity on. An index
    // outside the steps only sets the current index.
    void ShowGroupTutorial(int startingIndex = 0);
    // The current step is done: the next one is shown, or after the last the group's entity
    // switches off.
    void OnSubTutorialCompleted();
    // Index of the current step (past the last once the group is over).
    int CurrentSubTutorial() const { return _currSubTutorial; }

    void OnStart() override { WireSteps(); }

protected:
    engine::Ref<TutorialSceneInstance> _tutorialSceneInstance;
    int _currSubTutorial = 0;

private:
    // Shows the current step, with its log line.
    void ShowCurrent();
};

}  // namespace game
