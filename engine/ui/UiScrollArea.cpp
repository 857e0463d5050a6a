#include "engine/ui/UiScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

float UiScrollArea::Offset() const {
    const UiRect* c = content.Get();
    return c ? c->anchorOffset.y : 0.0f;
}

float UiScrollArea::MaxOffset() const {
    const UiRect* c = content.Get();
    if (!c) return 0.0f;
    const glm::vec2 screen = GetWorld().input.screenSize;
    const std::optional<UiPlacement> view = PlacementOf(GetEntity(), screen);
    const std::optional<UiPlacement> inner = PlacementOf(c->GetEntity(), screen);
    if (!view || !inner) return 0.0f;
    const float contentHeight = inner->Size().y * std::abs(c->GetEntity().LocalScale().y);
    return std::max(0.0f, contentHeight - view->Size().y);
}

void UiScrollArea::SetOffset(float offset) {
    if (UiRect* c = content.Get()) c->anchorOffset.y = std::clamp(offset, 0.0f, MaxOffset());
}

float UiScrollArea::PixelsPerUnit() const {
    const std::optional<UiPlacement> view = PlacementOf(GetEntity(), GetWorld().input.screenSize);
    if (!view) return 1.0f;
    const float length =
        std::sqrt(view->toScreen.axisY.x * view->toScreen.axisY.x + view->toScreen.axisY.y * view->toScreen.axisY.y);
    return std::max(1e-3f, length);
}

void UiScrollArea::OnFrame() {
    if (!content) return;
    const float dt = GetWorld().time.realDeltaTime;
    if (!dragging && inertia && std::abs(velocity) > 1.0f && dt > 0.0f) {
        SetOffset(Offset() + velocity * dt);
        velocity *= std::pow(std::clamp(deceleration, 0.0f, 1.0f), dt);
        const float offset = Offset();
        if (offset <= 0.0f || offset >= MaxOffset()) velocity = 0.0f;
    } else if (!dragging) {
        velocity = 0.0f;
    }
    SetOffset(Offset());  // the content may have grown or shrunk
}

void UiScrollArea::OnDragBegin(const PointerEvent&) {
    dragging = true;
    velocity = 0.0f;
    lastMoveTime = GetWorld().time.realElapsed;
}

void UiScrollArea::OnDragMove(const PointerEvent& event) {
    // The content follows the pointer: moving it up the screen (y down in pixels) raises it.
    const float units = -event.delta.y / PixelsPerUnit();
    SetOffset(Offset() + units);
    const float dt = GetWorld().time.realDeltaTime;
    if (dt > 0.0f) velocity = velocity * 0.5f + 0.5f * units / dt;
    lastMoveTime = GetWorld().time.realElapsed;
}

void UiScrollArea::OnDragEnd(const PointerEvent&) {
    dragging = false;
    // Drag events come only on frames the pointer moved: a finger that rested before lifting
    // would otherwise throw the content with the speed it had before it stopped.
    if (GetWorld().time.realElapsed - lastMoveTime > RESTING_RELEASE_SECONDS) velocity = 0.0f;
}

void UiScrollArea::OnWheel(const PointerEvent& event) {
    velocity = 0.0f;
    SetOffset(Offset() - event.scroll.y * wheelStep);
}

}  // namespace engine::ui
