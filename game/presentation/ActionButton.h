#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace game {

class ButtonActions;

// Wires a button to a screen's actions: a click on the UiButton of the same entity runs the
// action named `action` (with `index`) from the screen's action table; a button held down (a
// zoom button) may also run `pressAction` when the press starts and `releaseAction` when it
// ends. An empty name runs nothing; an unknown one logs one line naming the button and does
// nothing. Each screen has its own kind of button, which says where its table is.
class ActionButton : public engine::Component {
public:
    std::string action;  // a name of the screen's action table ("ChooseFaction", "GoToSettings", ...)
    int index = 0;
    std::string pressAction;    // run when a press on the button starts
    std::string releaseAction;  // run when that press ends, over the button or not

    void OnStart() override;
    // Runs the action now (what a click does); false when the screen has no action of that name.
    bool Invoke() const { return Run("action", action); }

    // Registers the four fields above for the button kind T.
    template <class T, class Table>
    static void RegisterFields(Table&& table) {
        table.Field("action", static_cast<std::string T::*>(&ActionButton::action))
            .Field("index", static_cast<int T::*>(&ActionButton::index))
            .Field("pressAction", static_cast<std::string T::*>(&ActionButton::pressAction))
            .Field("releaseAction", static_cast<std::string T::*>(&ActionButton::releaseAction));
    }

protected:
    // The table of the screen this button belongs to; nullptr when that screen is not loaded.
    virtual ButtonActions* Actions() const = 0;

private:
    // Runs the action named in `field` with `index`; false when the screen has none of that name.
    bool Run(std::string_view field, const std::string& name) const;

    engine::Subscription subscription;  // to the button's events, for as long as this component lives
    engine::Subscription pressSubscription;
    engine::Subscription releaseSubscription;
};

}  // namespace game
