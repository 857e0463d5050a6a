#pragma once

#include <string>

#include "engine/ui/UiButton.h"

namespace game {

// The menus' button: plays its sound on a primary click before the ordinary click handling,
// and switches its press animation together with its pressable state.
class ButtonWithSound : public engine::ui::UiButton {
public:
    RAGTAG_COMPONENT(ButtonWithSound)

    std::string AudioName;  // catalogue name played on a click; empty: silent

    bool IsInteractableAndAnimated() const { return pressable; }
    // Sets the pressable flag and enables the entity's press animation to match.
    void IsInteractableAndAnimated(bool value);

    void OnTap(const engine::ui::PointerEvent& event) override;
};

}  // namespace game
