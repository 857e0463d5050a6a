#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/menus/SubTutorial.h"

namespace engine::ui {
class UiButton;
}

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

    void OnDestroy() override { StopListening(); }

private:
    void StopListening();

    engine::Ref<engine::ui::UiButton> listenedTo;
    engine::Event<>::Subscription subscription = 0;
};

}  // namespace game
