#include "game/presentation/ActionButton.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiButton.h"
#include "game/presentation/ButtonActions.h"

namespace game {

void ActionButton::OnStart() {
    auto* button = GetEntity().GetComponent<engine::ui::UiButton>();
    if (!button) return;
    if (!action.empty()) subscription = button->tapped.Subscribe([this] { Invoke(); });
    if (!pressAction.empty())
        pressSubscription = button->pressStarted.Subscribe([this] { Run("pressAction", pressAction); });
    if (!releaseAction.empty())
        releaseSubscription = button->pressEnded.Subscribe([this] { Run("releaseAction", releaseAction); });
}

bool ActionButton::Run(std::string_view field, const std::string& name) const {
    ButtonActions* actions = Actions();
    // A screen that isn't loaded gives false without a warning; only a name missing from a loaded
    // table is logged.
    if (!actions) return false;
    if (actions->Run(name, index)) return true;
    engine::Log::Warning("button " + GetEntity().Path() + ": " + std::string(TypeName()) + "." + std::string(field) +
                         " \"" + name + "\" is no action of its screen");
    return false;
}

}  // namespace game
