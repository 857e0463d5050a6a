#pragma once

#include <glm/vec2.hpp>

namespace engine::ui {

enum class PointerButton { Primary, Secondary };

// One pointer event as the UI event system delivers it. Positions are window pixels, origin
// top-left (the input snapshot's convention).
struct PointerEvent {
    PointerButton button = PointerButton::Primary;
    glm::vec2 position{0.0f};       // where the pointer is now
    glm::vec2 pressPosition{0.0f};  // where the button went down
    glm::vec2 delta{0.0f};          // pointer movement since the last frame
    glm::vec2 scroll{0.0f};         // wheel movement (scroll events only)
};

// Implemented by components that want the pointer events of their own entity. The event
// system sends them to the first entity, from the one hit upwards through its parents, that
// carries any enabled PointerHandler; every handler on that entity gets them.
//   OnPress   a button went down over the entity;
//   OnRelease     that button went up (wherever the pointer is now);
//   OnTap  it went up over the same entity it went down on, without a drag between;
//   OnHoverBegin / OnHoverEnd  the pointer moved onto / off the entity.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPress(const PointerEvent&) {}
    virtual void OnRelease(const PointerEvent&) {}
    virtual void OnTap(const PointerEvent&) {}
    virtual void OnHoverBegin(const PointerEvent&) {}
    virtual void OnHoverEnd(const PointerEvent&) {}
};

// Implemented by components that follow a primary-button drag (sliders, joysticks, scroll
// areas). The drag target is found the same way, independently of the pointer target. A drag
// begins once the pointer has moved the event system's threshold from where it went down, or
// at once for handlers that ask for it; a begun drag cancels the click of the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // True: the drag begins as the button goes down (no threshold).
    virtual bool DragsImmediately() const { return false; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDragMove(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
};

// Implemented by components that take the mouse wheel while the pointer is over them.
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnWheel(const PointerEvent&) {}
};

}  // namespace engine::ui
