#include "game/menus/SubTutorialCompleteButton.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiButton.h"
#include "game/menus/SubTutorial.h"

namespace game {

void SubTutorialCompleteButton::OnStart() {
    button = GetEntity().GetComponent<engine::ui::UiButton>();
    if (!button) {
        engine::Log::Warning("tutorial: " + GetEntity().Name() +
                             ": SubTutorialCompleteButton has no UiButton beside it");
        return;
    }
    subscription = button->tapped.Subscribe([self = engine::Ref<SubTutorialCompleteButton>(this)] {
        if (!self.IsAlive()) return;
        if (SubTutorial* step = self->_subTutorial.Get()) step->OnSubTutorialCompleted();
    });
}

void SubTutorialCompleteButton::OnDestroy() {
    if (engine::ui::UiButton* b = button.Get()) b->tapped.Unsubscribe(subscription);
}

}  // namespace game
