#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/UiButton.h"
#include "game/tutorial/SubTutorial.h"
#include "game/tutorial/TutorialListener.h"

namespace game {

// A step that completes on the first click of one button (the button does its own job too;
// the step only watches it).
class SubTutorialButtonSubscribe : public SubTutorial {
public:
    RAGTAG_COMPONENT(SubTutorialButtonSubscribe)

    engine::Ref<engine::ui::UiButton> _unitButton;  // none: the step waits for ever

    void ShowSubTutorial() override;
    // The watched click: completes the step and stops listening.
    void AddUnitButtonListener();

    void OnDestroy() override { click.Stop(); }

private:
    TutorialListener<> click;
};

}  // namespace game
