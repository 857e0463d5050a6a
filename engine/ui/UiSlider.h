#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Decode.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiRect;

enum class UiSliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between rangeMin and rangeMax picked by pressing or dragging along the rect. The
// fill rect's anchors are stretched to the value and the handle rect is anchored at it, so
// both follow the value without code.
class UiSlider : public Component, public PointerHandler, public DragHandler {
public:
    RAGTAG_COMPONENT(UiSlider)

    float rangeMin = 0.0f;
    float rangeMax = 1.0f;
    float value = 0.0f;  // set it with SetValue to raise valueChanged
    bool wholeSteps = false;
    bool pressable = true;
    UiSliderDirection direction = UiSliderDirection::LeftToRight;
    Ref<UiRect> fillBar;     // stretched from the start to the value; optional
    Ref<UiRect> handleKnob;  // anchored at the value; optional

    Event<float> valueChanged;  // the new value, after a change by SetValue or the pointer

    // Clamps (and rounds with wholeSteps); raises valueChanged when the value changes and
    // `notify` is set.
    void SetValue(float newValue, bool notify = true);
    // The value as a fraction 0..1 of the range.
    float Fraction() const;
    // Its own flag, enabled on an active entity, and every canvas group above pressable.
    bool IsPressable() const;

    void OnCreate() override;
    void OnFrame() override;
    void OnPress(const PointerEvent& event) override;
    bool DragsImmediately() const override { return true; }
    void OnDragMove(const PointerEvent& event) override;

private:
    void SetFromPointer(glm::vec2 screenPoint);
    void UpdateVisuals();
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::UiSliderDirection> {
    static constexpr std::array<std::string_view, 4> names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
}  // namespace engine
