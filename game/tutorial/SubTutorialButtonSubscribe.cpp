#include "game/tutorial/SubTutorialButtonSubscribe.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"

namespace game {

void SubTutorialButtonSubscribe::ShowSubTutorial() {
    click.Listen(_unitButton.Get(), &engine::ui::UiButton::tapped,
                 [self = engine::Ref<SubTutorialButtonSubscribe>(this)] {
                     if (self.IsAlive()) self->AddUnitButtonListener();
                 });
    if (!_unitButton)
        engine::Log::Warning("tutorial: step " + GetEntity().Name() +
                             ": SubTutorialButtonSubscribe._unitButton names no button; the step waits for ever");
    Shown();
}

void SubTutorialButtonSubscribe::AddUnitButtonListener() {
    OnSubTutorialCompleted();
    click.Stop();
}

}  // namespace game
