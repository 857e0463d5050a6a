/*
 * Turns a pointer drag or held keys into a stick reading and moves the handle to match. Pointer
 * events store a raw offset in `dragDeflection`; Deflection picks that or the keys and passes it
 * through Shape, so limits apply on reading, not on storing.
 */
#include "engine/ui/UiJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

glm::vec2 UiJoystick::Shape(glm::vec2 raw) const {
    // The unused axis is dropped before the length is taken, so it can't shrink the other: with
    // Horizontal, (0.6, 3) reads (0.6, 0).
    if (axes == UiJoystickAxes::Horizontal) raw.y = 0.0f;
    if (axes == UiJoystickAxes::Vertical) raw.x = 0.0f;
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    if (length > 1.0f) raw /= length;
    // Deflections past the dead zone are not rescaled: with 0.2, a length of 0.25 stays 0.25.
    if (length < deadZone) return glm::vec2(0.0f);
    return glm::clamp(raw, glm::vec2(-1.0f), glm::vec2(1.0f));
}

glm::vec2 UiJoystick::KeyDeflection() const {
    if (keys == UiJoystickKeys::None || !IsRunning()) return glm::vec2(0.0f);
    const InputState& input = GetWorld().input;
    const bool arrows = keys == UiJoystickKeys::Arrows || keys == UiJoystickKeys::ArrowsAndWasd;
    const bool wasd = keys == UiJoystickKeys::Wasd || keys == UiJoystickKeys::ArrowsAndWasd;
    auto held = [&](const char* arrow, const char* letter) {
        return (arrows && input.KeyHeld(arrow)) || (wasd && input.KeyHeld(letter));
    };
    // Opposite keys cancel out; Up and Right give (1, 1), which Shape brings to about (0.71,
    // 0.71).
    glm::vec2 raw{0.0f};
    if (held("Left", "A")) raw.x -= 1.0f;
    if (held("Right", "D")) raw.x += 1.0f;
    if (held("Down", "S")) raw.y -= 1.0f;
    if (held("Up", "W")) raw.y += 1.0f;
    return raw;
}

glm::vec2 UiJoystick::Deflection() const { return Shape(dragging ? dragDeflection : KeyDeflection()); }

void UiJoystick::OnFrame() {
    UiRect* h = handle.Get();
    if (!h) return;
    const std::optional<UiPlacement> placement = PlacementOf(GetEntity(), GetWorld().input.screenSize);
    if (!placement) return;
    const glm::vec2 size = placement->Size();
    const float radius = 0.5f * std::min(size.x, size.y);
    // Overwrites the handle's offset each frame, so it can't hold an offset of its own.
    h->anchorOffset = Deflection() * radius * handleTravel;
}

void UiJoystick::OnDisable() {
    // Without this, a drag cut off by disabling would still deflect the stick afterwards.
    dragging = false;
    dragDeflection = glm::vec2(0.0f);
}

void UiJoystick::SetFromPointer(glm::vec2 screenPoint) {
    const std::optional<UiPlacement> placement = PlacementOf(GetEntity(), GetWorld().input.screenSize);
    if (!placement) return;
    const std::optional<glm::vec2> local = placement->ToLocal(screenPoint);
    if (!local) return;
    const glm::vec2 size = placement->Size();
    const float radius = std::max(1e-3f, 0.5f * std::min(size.x, size.y));
    // Local coordinates start at the pivot, so the centre is taken from min and max. For a rect
    // from (0, 0) to (200, 100) the radius is 50, and the point (125, 50) gives (0.5, 0).
    dragDeflection = (*local - (placement->min + placement->max) * 0.5f) / radius;
}

void UiJoystick::OnPress(const PointerEvent& event) {
    // The event system sends nothing under a canvas group that is not pressable.
    if (event.button != PointerButton::Primary) return;
    dragging = true;
    SetFromPointer(event.position);
}

void UiJoystick::OnDragMove(const PointerEvent& event) {
    if (dragging) SetFromPointer(event.position);
}

void UiJoystick::OnRelease(const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    dragging = false;
    dragDeflection = glm::vec2(0.0f);
}

// Release and drag end may both arrive for one press; clearing twice does no harm.
void UiJoystick::OnDragEnd(const PointerEvent& event) { OnRelease(event); }

}  // namespace engine::ui
