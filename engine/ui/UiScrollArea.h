#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

class UiRect;

// A vertical viewport over a taller content rect. Its descendants are drawn and hit only
// inside its own rect. Dragging (past the event system's threshold, so a tap still clicks a
// button inside) or the wheel moves the content; a released drag glides to a
// stop, unless the pointer rested before the release.
// The content should be anchored to the top of the area with pivot y = 1: its anchored y is
// the scroll offset, from 0 (top) to the content height minus the viewport height.
class UiScrollArea : public Component, public DragHandler, public ScrollHandler {
public:
    RAGTAG_COMPONENT(UiScrollArea)

    Ref<UiRect> content;
    float wheelStep = 80.0f;      // canvas units per wheel notch
    float deceleration = 0.135f;  // fraction of the glide speed left after one second
    bool inertia = true;

    // Canvas units the content is moved up by (0 at the top).
    float Offset() const;
    void SetOffset(float offset);
    // The largest offset: content height minus viewport height, at least 0.
    float MaxOffset() const;

    void OnFrame() override;
    void OnDragBegin(const PointerEvent& event) override;
    void OnDragMove(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

private:
    float PixelsPerUnit() const;

    // A release this long (real seconds) after the last pointer movement does not glide.
    static constexpr double RESTING_RELEASE_SECONDS = 0.05;

    float velocity = 0.0f;      // canvas units per second while gliding
    double lastMoveTime = 0.0;  // unscaled world time of the drag's last movement
    bool dragging = false;
};

}  // namespace engine::ui
