#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Decode.h"

namespace game {

// Wires a button of the battle screen to the battle controller: a click on the UiButton of
// the same entity calls the named operation (with `index` for the ones that take one).
class BattleButton : public engine::Component {
public:
    RAGTAG_COMPONENT(BattleButton)

    enum class Action { ChooseFaction, ChooseUnit, ClearAllUnits, UndoSpawn };

    Action action = Action::ClearAllUnits;
    int index = 0;

    void OnStart() override;
    void OnDestroy() override;
    // Runs the operation now (what a click does).
    void Invoke() const;

private:
    uint64_t subscription = 0;
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::BattleButton::Action> {
    static constexpr std::array<std::string_view, 4> names{"ChooseFaction", "ChooseUnit", "ClearAllUnits", "UndoSpawn"};
};
}  // namespace engine
