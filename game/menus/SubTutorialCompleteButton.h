#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class UiButton;
}

namespace game {

class SubTutorial;

// A click on the UiButton of this entity completes one tutorial step (a hint's OK button),
// while that step is shown; at any other time the click does nothing for the tutorial.
class SubTutorialCompleteButton : public engine::Component {
public:
    RAGTAG_COMPONENT(SubTutorialCompleteButton)

    engine::Ref<SubTutorial> _subTutorial;  // the step it completes; none: nothing

    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::UiButton> button;
    engine::Event<>::Subscription subscription = 0;
};

}  // namespace game
