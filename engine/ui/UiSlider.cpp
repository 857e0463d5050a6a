#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

bool UiSlider::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetEntity());
}

float UiSlider::NormalizedValue() const {
    const float range = maxValue - minValue;
    if (std::abs(range) < 1e-9f) return 0.0f;
    return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

void UiSlider::SetValue(float newValue, bool notify) {
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float v = std::clamp(newValue, low, high);
    if (wholeNumbers) v = std::round(v);
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Raise(value);
}

void UiSlider::OnCreate() { SetValue(value, false); }

void UiSlider::OnFrame() { UpdateVisuals(); }

void UiSlider::OnPointerDown(const PointerEvent& event) {
    // The event system has checked the canvas groups; only the own flag is left.
    if (event.button == PointerButton::Primary && interactable) SetFromPointer(event.position);
}

void UiSlider::OnDrag(const PointerEvent& event) {
    if (interactable) SetFromPointer(event.position);
}

void UiSlider::SetFromPointer(glm::vec2 screenPoint) {
    const std::optional<UiPlacement> placement = PlacementOf(GetEntity(), GetWorld().input.screenSize);
    if (!placement) return;
    const std::optional<glm::vec2> local = placement->ToLocal(screenPoint);
    if (!local) return;
    const glm::vec2 size = glm::max(placement->Size(), glm::vec2(1e-3f));
    const glm::vec2 t = (*local - placement->min) / size;
    float fraction = 0.0f;
    switch (direction) {
        case UiSliderDirection::LeftToRight:
            fraction = t.x;
            break;
        case UiSliderDirection::RightToLeft:
            fraction = 1.0f - t.x;
            break;
        case UiSliderDirection::BottomToTop:
            fraction = t.y;
            break;
        case UiSliderDirection::TopToBottom:
            fraction = 1.0f - t.y;
            break;
    }
    SetValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue));
}

void UiSlider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
    const bool reversed = direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (UiRect* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace engine::ui
