#include "game/menus/SubTutorialButtonSubscribe.h"

#include "engine/ui/UiButton.h"

namespace game {

void SubTutorialButtonSubscribe::ShowSubTutorial() {
    StopListening();
    if (engine::ui::UiButton* button = _unitButton.Get()) {
        listenedTo = button;
        subscription = button->tapped.Subscribe([self = engine::Ref<SubTutorialButtonSubscribe>(this)] {
            if (self.IsAlive()) self->AddUnitButtonListener();
        });
    }
    Shown();
}

void SubTutorialButtonSubscribe::AddUnitButtonListener() {
    OnSubTutorialCompleted();
    StopListening();
}

void SubTutorialButtonSubscribe::StopListening() {
    if (engine::ui::UiButton* button = listenedTo.Get()) button->tapped.Unsubscribe(subscription);
    listenedTo.Reset();
    subscription = 0;
}

}  // namespace game
