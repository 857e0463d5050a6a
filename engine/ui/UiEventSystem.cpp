#include "engine/ui/UiEventSystem.h"

#include <vector>

#include "engine/scene/Entity.h"

namespace engine::ui {

namespace {

// The first entity from `e` upwards with an enabled component implementing H.
template <class H>
Entity* HandlerEntity(Entity* e) {
    for (; e; e = e->Parent())
        for (const auto& c : e->Components())
            if (dynamic_cast<H*>(c.get()) && c->IsRunning()) return e;
    return nullptr;
}

// The handler entity when pointer handling is allowed there this frame: it is laid out and
// every canvas group above it is pressable. Otherwise the event is dropped, not passed on
// to a parent.
Entity* IfInteractable(const UiLayout& layout, Entity* e) {
    if (!e) return nullptr;
    const UiNode* node = layout.Find(*e);
    return node && node->pressable ? e : nullptr;
}

template <class H>
std::vector<H*> HandlersOn(Entity* e) {
    std::vector<H*> out;
    if (!e || !e->IsActiveInTree()) return out;
    for (const auto& c : e->Components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsRunning()) out.push_back(h);
    return out;
}

}  // namespace

// Calls `fn` on every handler of type H on the entity (the list is taken first: a handler
// may add components or destroy things). Handlers may move anything, so the frame's layout is
// made again when it is asked for next.
template <class H, class Fn>
void UiEventSystem::Send(Entity* e, Fn&& fn) {
    for (H* h : HandlersOn<H>(e)) {
        frameLayoutValid = false;
        fn(*h);
    }
}

const UiLayout& UiEventSystem::FrameLayout(glm::vec2 screenSize) const {
    const uint64_t frameAfter = world.time.frameCount + (world.InFrame() ? 1 : 0);
    const bool reusable = frameLayoutValid && frameLayoutSize == screenSize &&
                          frameLayoutRevision == world.HierarchyRevision() &&
                          (world.InFrame() || frameLayoutFrame == frameAfter);
    if (!reusable) {
        frameLayout = std::make_shared<const UiLayout>(UiLayout::Build(world, screenSize));
        frameLayoutValid = true;
        frameLayoutSize = screenSize;
        frameLayoutRevision = world.HierarchyRevision();
        frameLayoutFrame = frameAfter;
    }
    return *frameLayout;
}

std::optional<UiHit> UiEventSystem::RayCast(glm::vec2 screenPoint) const {
    if (!world.InFrame()) return UiLayout::Build(world, world.input.screenSize).RayCast(screenPoint);
    return FrameLayout(world.input.screenSize).RayCast(screenPoint);
}

bool UiEventSystem::IsPointerOverElement() const {
    return world.input.pointerPresent && RayCast(world.input.pointer).has_value();
}

PointerEvent UiEventSystem::MakeEvent(PointerButton button, const Press& press) const {
    PointerEvent e;
    e.button = button;
    e.position = world.input.pointer;
    e.pressPosition = press.position;
    e.delta = hadPointer ? world.input.pointer - lastPointer : glm::vec2(0.0f);
    return e;
}

void UiEventSystem::Frame(float) {
    const InputState& input = world.input;
    // This step's own layout: made now, after the frame's steps and tweens, and kept as the
    // frame's layout. The step holds on to it while handlers may lay the frame's layout out again.
    frameLayoutValid = false;
    FrameLayout(input.screenSize);
    const std::shared_ptr<const UiLayout> held = frameLayout;
    const UiLayout& layout = *held;
    const std::optional<UiHit> hit = input.pointerPresent ? layout.RayCast(input.pointer) : std::nullopt;
    Entity* hitEntity = hit ? hit->entity : nullptr;
    Entity* pointerTarget = IfInteractable(layout, HandlerEntity<PointerHandler>(hitEntity));
    Entity* dragTarget = IfInteractable(layout, HandlerEntity<DragHandler>(hitEntity));

    if (hovered.Get() != pointerTarget) {
        PointerEvent e = MakeEvent(PointerButton::Primary, presses[0]);
        Send<PointerHandler>(hovered.Get(), [&](PointerHandler& h) { h.OnHoverEnd(e); });
        hovered = pointerTarget;
        Send<PointerHandler>(pointerTarget, [&](PointerHandler& h) { h.OnHoverBegin(e); });
    }

    Pointer(PointerButton::Primary, input.primaryDown, input.primaryUp, pointerTarget, dragTarget);
    Pointer(PointerButton::Secondary, input.secondaryDown, input.secondaryUp, pointerTarget, nullptr);

    if ((input.scroll.x != 0.0f || input.scroll.y != 0.0f) && hitEntity) {
        PointerEvent e = MakeEvent(PointerButton::Primary, presses[0]);
        e.scroll = input.scroll;
        Send<ScrollHandler>(IfInteractable(layout, HandlerEntity<ScrollHandler>(hitEntity)),
                            [&](ScrollHandler& h) { h.OnWheel(e); });
    }

    lastPointer = input.pointer;
    hadPointer = input.pointerPresent;
}

void UiEventSystem::Pointer(PointerButton button, bool down, bool up, Entity* pointerTarget, Entity* dragTarget) {
    Press& press = presses[button == PointerButton::Primary ? 0 : 1];
    // A release can be lost (focus moved away while the button was held): a new press first
    // ends the old one, so its targets are not left pressed or dragging. No click.
    if (down && press.active) Release(button, press, nullptr);
    if (down) {
        press = Press{};
        press.active = true;
        press.clickEligible = true;
        press.position = world.input.pointer;
        press.pointerTarget = pointerTarget;
        press.dragTarget = dragTarget;
        const PointerEvent e = MakeEvent(button, press);
        Send<PointerHandler>(pointerTarget, [&](PointerHandler& h) { h.OnPress(e); });
        bool immediate = false;
        for (DragHandler* h : HandlersOn<DragHandler>(dragTarget)) immediate = immediate || h->DragsImmediately();
        if (immediate) {
            press.dragging = true;
            press.clickEligible = false;
            Send<DragHandler>(dragTarget, [&](DragHandler& h) { h.OnDragBegin(e); });
        }
    }
    if (!press.active) return;

    const PointerEvent e = MakeEvent(button, press);
    Entity* dragging = press.dragTarget.Get();
    if (dragging && !press.dragging) {
        const glm::vec2 moved = e.position - press.position;
        if (moved.x * moved.x + moved.y * moved.y >= dragThreshold * dragThreshold) {
            press.dragging = true;
            press.clickEligible = false;
            Send<DragHandler>(dragging, [&](DragHandler& h) { h.OnDragBegin(e); });
        }
    }
    if (press.dragging && !down && (e.delta.x != 0.0f || e.delta.y != 0.0f))
        Send<DragHandler>(dragging, [&](DragHandler& h) { h.OnDragMove(e); });

    if (up) Release(button, press, pointerTarget);
}

void UiEventSystem::Release(PointerButton button, Press& press, Entity* pointerTarget) {
    // The targets are references: one destroyed since the press reads null and gets nothing.
    const PointerEvent e = MakeEvent(button, press);
    Entity* target = press.pointerTarget.Get();
    Send<PointerHandler>(target, [&](PointerHandler& h) { h.OnRelease(e); });
    if (press.dragging) Send<DragHandler>(press.dragTarget.Get(), [&](DragHandler& h) { h.OnDragEnd(e); });
    if (press.clickEligible && target && target == pointerTarget)
        Send<PointerHandler>(target, [&](PointerHandler& h) { h.OnTap(e); });
    press = Press{};
}

}  // namespace engine::ui
