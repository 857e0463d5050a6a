#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace game {

// Wires a button of the battle screen to battle actions: a click on the UiButton of the same
// entity runs the action named `action` (with `index`) from the battle's action table; a
// button held down (a zoom button) may also run `pressAction` when the press starts and
// `releaseAction` when it ends. An empty name runs nothing; an unknown one logs one line
// naming the button and does nothing.
class BattleButton : public engine::Component {
public:
    RAGTAG_COMPONENT(BattleButton)

    std::string action;  // a name of the battle's action table ("ChooseFaction", "UndoSpawn", ...)
    int index = 0;
    std::string pressAction;    // run when a press on the button starts
    std::string releaseAction;  // run when that press ends, over the button or not

    void OnStart() override;
    void OnDestroy() override;
    // Runs the action now (what a click does); false when no battle has an action of that name.
    bool Invoke() const { return Run("action", action); }

private:
    // Runs the action named in `field` with `index`; false when no battle has one of that name.
    bool Run(std::string_view field, const std::string& name) const;

    uint64_t subscription = 0;
    uint64_t pressSubscription = 0;
    uint64_t releaseSubscription = 0;
};

}  // namespace game
