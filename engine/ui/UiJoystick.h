#pragma once

#include <array>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Decode.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiRect;

enum class UiJoystickAxes { Both, Horizontal, Vertical };
enum class UiJoystickKeys { None, Arrows, Wasd, ArrowsAndWasd };

// An on-screen stick. Dragging from inside its rect deflects it: the offset of the pointer
// from the rect's centre divided by the radius (half the shorter side), kept inside the unit
// circle. Without a drag the chosen keys deflect it (full deflection per key, diagonals kept
// on the unit circle). Readings are in [-1, 1]; right and up are positive.
class UiJoystick : public Component, public PointerHandler, public DragHandler {
public:
    RAGTAG_COMPONENT(UiJoystick)

    UiJoystickAxes axes = UiJoystickAxes::Both;
    UiJoystickKeys keys = UiJoystickKeys::ArrowsAndWasd;
    float deadZone = 0.0f;      // deflections shorter than this read as 0
    float handleTravel = 1.0f;  // how far the handle moves, in radii, at full deflection
    Ref<UiRect> handle;         // moved with the deflection; optional

    float Horizontal() const { return Deflection().x; }
    float Vertical() const { return Deflection().y; }
    // Both readings: the drag while one is going on, else the keys held now.
    glm::vec2 Deflection() const;
    bool IsDragging() const { return dragging; }

    void OnFrame() override;
    void OnDisable() override;
    void OnPress(const PointerEvent& event) override;
    void OnRelease(const PointerEvent& event) override;
    bool DragsImmediately() const override { return true; }
    void OnDragMove(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

private:
    glm::vec2 Shape(glm::vec2 raw) const;
    glm::vec2 KeyDeflection() const;
    void SetFromPointer(glm::vec2 screenPoint);

    glm::vec2 dragDeflection{0.0f};
    bool dragging = false;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::UiJoystickAxes> {
    static constexpr std::array<std::string_view, 3> names{"Both", "Horizontal", "Vertical"};
};
template <>
struct EnumNames<ui::UiJoystickKeys> {
    static constexpr std::array<std::string_view, 4> names{"None", "Arrows", "Wasd", "ArrowsAndWasd"};
};
}  // namespace engine
