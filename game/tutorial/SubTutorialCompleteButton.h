#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "game/tutorial/TutorialListener.h"

namespace game {

class SubTutorial;

// A click on the UiButton of this entity completes one tutorial step (a hint's OK button),
// while that step is shown; at any other time the click does nothing for the tutorial.
class SubTutorialCompleteButton : public engine::Component {
public:
    RAGTAG_COMPONENT(SubTutorialCompleteButton)

    engine::Ref<SubTutorial> _subTutorial;  // the step it completes; none: nothing

    void OnStart() override;
    void OnDestroy() override { click.Stop(); }

private:
    TutorialListener<> click;
};

}  // namespace game
