/*
 * Turns pointer callbacks into pressed and hovered flags and events, and fades a tint towards the
 * colour those flags select. The fade uses real delta time, not scaled game time. Pointer taps and
 * scripted clicks both go through Click, so one check guards tapped.
 */
#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

bool UiButton::IsPressable() const { return pressable && IsRunning() && GroupsAllowInteraction(GetEntity()); }

UiImage* UiButton::TargetImage() const {
    if (UiImage* image = targetImage.Get()) return image;
    return GetEntity().GetComponent<UiImage>();
}

void UiButton::Click() {
    if (IsPressable()) tapped.Raise();
}

void UiButton::OnPress(const PointerEvent& event) {
    // The event system has checked the canvas groups; only the own flag is left.
    if (event.button != PointerButton::Primary || !pressable) return;
    // Set before raising, so listeners already see IsPressed() as true.
    pressed = true;
    pressStarted.Raise();
}

void UiButton::OnRelease(const PointerEvent& event) {
    // Tests pressed, not pressable, so a press still ends properly if the button was switched off
    // meanwhile.
    if (event.button != PointerButton::Primary || !pressed) return;
    pressed = false;
    pressEnded.Raise();
}

void UiButton::OnTap(const PointerEvent& event) {
    if (event.button == PointerButton::Primary) Click();
}

void UiButton::OnHoverBegin(const PointerEvent&) { hovered = true; }
void UiButton::OnHoverEnd(const PointerEvent&) { hovered = false; }

void UiButton::OnDisable() {
    // Clears the press without raising pressEnded.
    pressed = false;
    hovered = false;
}

const glm::vec4& UiButton::StateColor() const {
    // Order matters: disabled beats pressed, and pressed beats hovered, as both flags are often
    // set together.
    if (!IsPressable()) return disabledTint;
    if (pressed) return pressTint;
    if (hovered) return hoverTint;
    return idleTint;
}

void UiButton::OnFrame() {
    const glm::vec4& target = StateColor();
    const float dt = GetWorld().time.realDeltaTime;
    if (tintSeconds <= 0.0f) {
        tint = target;
        return;
    }
    // A share of the remaining distance: with dt 0.016 and tintSeconds 0.08, t is 0.2, so 1.0
    // heading for 0.78 becomes 0.956, then about 0.921. The clamp stops long frames overshooting.
    const float t = std::clamp(dt / tintSeconds, 0.0f, 1.0f);
    tint += (target - tint) * t;
}

}  // namespace engine::ui
