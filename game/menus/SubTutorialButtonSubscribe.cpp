#include "game/menus/SubTutorialButtonSubscribe.h"

namespace game {

void SubTutorialButtonSubscribe::ShowSubTutorial() {
    click.Listen(_unitButton.Get(), &engine::ui::UiButton::tapped,
                 [self = engine::Ref<SubTutorialButtonSubscribe>(this)] {
                     if (self.IsAlive()) self->AddUnitButtonListener();
                 });
    Shown();
}

void SubTutorialButtonSubscribe::AddUnitButtonListener() {
    OnSubTutorialCompleted();
    click.Stop();
}

}  // namespace game
