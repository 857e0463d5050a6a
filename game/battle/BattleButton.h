#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace game {

// Wires a button of the battle screen to a battle action: a click on the UiButton of the same
// entity runs the action named `action` (with `index`) from the battle's action table. An
// unknown name logs one line naming the button and does nothing.
class BattleButton : public engine::Component {
public:
    RAGTAG_COMPONENT(BattleButton)

    std::string action;  // a name of the battle's action table ("ChooseFaction", "UndoSpawn", ...)
    int index = 0;

    void OnStart() override;
    void OnDestroy() override;
    // Runs the action now (what a click does); false when no battle has an action of that name.
    bool Invoke() const;

private:
    uint64_t subscription = 0;
};

}  // namespace game
