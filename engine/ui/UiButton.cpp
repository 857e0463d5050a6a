#include "engine/ui/UiButton.h"

#include <algorithm>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui {

bool UiButton::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetEntity());
}

UiImage* UiButton::TargetImage() const {
    if (UiImage* image = targetImage.Get()) return image;
    return GetEntity().GetComponent<UiImage>();
}

void UiButton::Click() {
    if (IsInteractable()) onClick.Raise();
}

void UiButton::OnPointerDown(const PointerEvent& event) {
    // The event system has checked the canvas groups; only the own flag is left.
    if (event.button != PointerButton::Primary || !interactable) return;
    pressed = true;
    onPressed.Raise();
}

void UiButton::OnPointerUp(const PointerEvent& event) {
    if (event.button != PointerButton::Primary || !pressed) return;
    pressed = false;
    onReleased.Raise();
}

void UiButton::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerButton::Primary) Click();
}

void UiButton::OnPointerEnter(const PointerEvent&) { hovered = true; }
void UiButton::OnPointerExit(const PointerEvent&) { hovered = false; }

void UiButton::OnDisable() {
    pressed = false;
    hovered = false;
}

const glm::vec4& UiButton::StateColor() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed) return pressedColor;
    if (hovered) return highlightedColor;
    return normalColor;
}

void UiButton::OnFrame() {
    const glm::vec4& target = StateColor();
    const float dt = GetWorld().time.unscaledDeltaTime;
    if (fadeDuration <= 0.0f) {
        tint = target;
        return;
    }
    const float t = std::clamp(dt / fadeDuration, 0.0f, 1.0f);
    tint += (target - tint) * t;
}

}  // namespace engine::ui
