#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiImage;

// A pressable element. Its target image is tinted by state (disabled, pressed, hovered,
// normal); a primary click on an interactable button raises onClick.
//
// A game button that does something before the ordinary click handling (a click sound)
// derives from UiButton, overrides OnPointerClick, does its work and then calls
// UiButton::OnPointerClick(event), which raises onClick when the button is interactable and
// the click came from the primary button.
class UiButton : public Component, public PointerHandler {
public:
    RAGTAG_COMPONENT(UiButton)

    bool interactable = true;
    Ref<UiImage> targetImage;  // tinted by state; none: the first UiImage of this entity
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{1.04f, 1.04f, 1.04f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.62f, 0.62f, 0.62f, 0.75f};
    float fadeDuration = 0.08f;  // seconds (unscaled) for the tint to reach a new state's colour

    Event<> onClick;     // a completed primary click on an interactable button
    Event<> onPressed;   // the primary button went down on it while interactable
    Event<> onReleased;  // that press ended (over the button or not)

    // Its own flag, enabled on an active entity, and every canvas group above interactable:
    // whether a click would be taken now (the disabled tint, Click() from scripts). Pointer
    // events never reach a button under a non-interactable group in the first place.
    bool IsInteractable() const;
    // The tint multiplied into the target image now.
    const glm::vec4& CurrentTint() const { return tint; }
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }
    // The image the tint applies to (see targetImage); nullptr when there is none.
    UiImage* TargetImage() const;
    // Raises onClick as a completed click would, when interactable (input scripts, tests).
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnFrame() override;
    void OnDisable() override;

private:
    const glm::vec4& StateColor() const;

    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool pressed = false;
    bool hovered = false;
};

}  // namespace engine::ui
