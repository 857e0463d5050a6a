/*
 * Converts a pointer position along the rect into a value, and the value into anchors for the fill
 * and the handle. Presses and drags go through SetFromPointer to SetValue, which stores the value,
 * updates the visuals and then raises the event. OnFrame repeats the visual update, so a value,
 * range or direction written straight to the fields shows up too, but without an event.
 */
#include "engine/ui/UiSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

bool UiSlider::IsPressable() const { return pressable && IsRunning() && GroupsAllowInteraction(GetEntity()); }

// A reversed range works because the signs cancel: from 10 to 0, a value of 7.5 gives -2.5 / -10 =
// 0.25. A range of almost no width gives 0 instead of dividing by zero.
float UiSlider::Fraction() const {
    const float range = rangeMax - rangeMin;
    if (std::abs(range) < 1e-9f) return 0.0f;
    return std::clamp((value - rangeMin) / range, 0.0f, 1.0f);
}

void UiSlider::SetValue(float newValue, bool notify) {
    // The limits are sorted first because std::clamp needs them in order and rangeMin may be the
    // larger one.
    const float low = std::min(rangeMin, rangeMax);
    const float high = std::max(rangeMin, rangeMax);
    float v = std::clamp(newValue, low, high);
    if (wholeSteps) v = std::round(v);
    // Compared after rounding, so a drag within the same whole step raises nothing.
    const bool changed = v != value;
    value = v;
    UpdateVisuals();
    // Raised last, so listeners find the value and the anchors already updated.
    if (changed && notify) valueChanged.Raise(value);
}

// Brings the initial value into range and places the visuals without telling listeners.
void UiSlider::OnCreate() { SetValue(value, false); }

void UiSlider::OnFrame() { UpdateVisuals(); }

void UiSlider::OnPress(const PointerEvent& event) {
    // The event system has checked the canvas groups; only the own flag is left.
    if (event.button == PointerButton::Primary && pressable) SetFromPointer(event.position);
}

void UiSlider::OnDragMove(const PointerEvent& event) {
    if (pressable) SetFromPointer(event.position);
}

void UiSlider::SetFromPointer(glm::vec2 screenPoint) {
    const std::optional<UiPlacement> placement = PlacementOf(GetEntity(), GetWorld().input.screenSize);
    if (!placement) return;
    const std::optional<glm::vec2> local = placement->ToLocal(screenPoint);
    if (!local) return;
    // The lower bound keeps a rect with no width or height from dividing by zero.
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
    // A pointer dragged past either end holds the end value. With a range of 10 to 20, a fraction
    // of 0.25 gives 12.5.
    SetValue(rangeMin + std::clamp(fraction, 0.0f, 1.0f) * (rangeMax - rangeMin));
}

void UiSlider::UpdateVisuals() {
    const float t = Fraction();
    const bool horizontal = direction == UiSliderDirection::LeftToRight || direction == UiSliderDirection::RightToLeft;
    const bool reversed = direction == UiSliderDirection::RightToLeft || direction == UiSliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (UiRect* fill = fillBar.Get()) {
        // The anchors across the slider's direction are left alone. At t = 0.3 the fill spans 0 to
        // 0.3, or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (UiRect* handle = handleKnob.Get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace engine::ui
