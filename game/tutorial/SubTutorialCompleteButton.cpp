#include "game/tutorial/SubTutorialCompleteButton.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/tutorial/SubTutorial.h"

namespace game {

void SubTutorialCompleteButton::OnStart() {
    auto* button = GetEntity().GetComponent<engine::ui::UiButton>();
    if (!button) {
        engine::Log::Warning("tutorial: " + GetEntity().Name() +
                             ": SubTutorialCompleteButton has no UiButton beside it");
        return;
    }
    click.Listen(button, &engine::ui::UiButton::tapped, [self = engine::Ref<SubTutorialCompleteButton>(this)] {
        if (!self.IsAlive()) return;
        if (SubTutorial* step = self->_subTutorial.Get()) step->OnSubTutorialCompleted();
    });
}

}  // namespace game
