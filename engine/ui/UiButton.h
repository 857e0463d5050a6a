#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiImage;

// A pressable element. Its target image is tinted by state (disabled, pressed, hovered,
// normal); a primary click on an pressable button raises tapped.
//
// A game button that does something before the ordinary click handling (a click sound)
// derives from UiButton, overrides OnTap, does its work and then calls
// UiButton::OnTap(event), which raises tapped when the button is pressable and
// the click came from the primary button.
class UiButton : public Component, public PointerHandler {
public:
    RAGTAG_COMPONENT(UiButton)

    bool pressable = true;
    Ref<UiImage> targetImage;  // tinted by state; none: the first UiImage of this entity
    glm::vec4 idleTint{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 hoverTint{1.04f, 1.04f, 1.04f, 1.0f};
    glm::vec4 pressTint{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledTint{0.62f, 0.62f, 0.62f, 0.75f};
    float tintSeconds = 0.08f;  // seconds (unscaled) for the tint to reach a new state's colour

    Event<> tapped;        // a completed primary click on an pressable button
    Event<> pressStarted;  // the primary button went down on it while pressable
    Event<> pressEnded;    // that press ended (over the button or not)

    // Its own flag, enabled on an active entity, and every canvas group above pressable:
    // whether a click would be taken now (the disabled tint, Click() from scripts). Pointer
    // events never reach a button under a non-pressable group in the first place.
    bool IsPressable() const;
    // The tint multiplied into the target image now.
    const glm::vec4& CurrentTint() const { return tint; }
    bool IsPressed() const { return pressed; }
    bool IsHovered() const { return hovered; }
    // The image the tint applies to (see targetImage); nullptr when there is none.
    UiImage* TargetImage() const;
    // Raises tapped as a completed click would, when pressable (input scripts, tests).
    void Click();

    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    void OnTap(const PointerEvent& event) override;
    void OnHoverBegin(const PointerEvent& event) override;
    void OnHoverEnd(const PointerEvent& event) override;
    void OnFrame() override;
    void OnDisable() override;

private:
    const glm::vec4& StateColor() const;

    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};
    bool pressed = false;
    bool hovered = false;
};

}  // namespace engine::ui
