#pragma once

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointer.h"

namespace engine::ui {

// Turns the world's input snapshot into pointer events for the UI. Add it once to a world:
//   world.AddSystem(std::make_unique<engine::ui::UiEventSystem>(world));
// Each frame, after the components' OnFrame and routines, it lays the canvases out for
// `world.input.screenSize`, ray-casts the pointer against them (topmost first) and sends
// enter/exit, down, up, click, drag and wheel events for this frame's input edges (a press
// and release within one frame is a click). Handlers under a canvas group that is not
// pressable get no pointer, drag or wheel events. It works the same with or without a window.
//
// The layout it makes in its step is the frame's layout: the UI renderer draws it and component
// steps of the next frame ask it (IsPointerOverElement), so a frame lays the UI out once. It is
// laid out again when the scenes' hierarchy changed since (World::HierarchyRevision), when
// pointer handlers ran after it was made, or for another screen size.
class UiEventSystem : public WorldSystem {
public:
    explicit UiEventSystem(World& world) : world(world) {}

    // Window pixels the pointer must move from where it went down before a drag begins.
    float dragThreshold = 10.0f;

    void Frame(float dt) override;

    // Is the pointer over any ray-cast target of an active canvas? Inside a frame it asks the
    // frame's layout (what is on screen), between frames a layout made now (placing units in
    // the world only when the press is not on the UI).
    bool IsPointerOverElement() const;
    // The topmost ray-cast target at a window point, from the same layout.
    std::optional<UiHit> RayCast(glm::vec2 screenPoint) const;
    // The frame's layout for this screen size (see above). Between frames it is reused only
    // right after the frame that made it (for drawing); otherwise it is laid out anew.
    const UiLayout& FrameLayout(glm::vec2 screenSize) const;

private:
    struct Press {
        bool active = false;
        bool dragging = false;
        bool clickEligible = false;
        glm::vec2 position{0.0f};
        Ref<Entity> pointerTarget;  // gets up and click
        Ref<Entity> dragTarget;     // gets the drag (primary button only)
    };

    void Pointer(PointerButton button, bool down, bool up, Entity* pointerTarget, Entity* dragTarget);
    // Up, end of drag and (over `pointerTarget`, the press's own target) click; then forgets it.
    void Release(PointerButton button, Press& press, Entity* pointerTarget);
    PointerEvent MakeEvent(PointerButton button, const Press& press) const;

    // Sends `fn` to the handlers of type H on the entity; the frame's layout is then stale.
    template <class H, class Fn>
    void Send(Entity* e, Fn&& fn);

    World& world;
    // The frame's layout and what it was made from.
    mutable std::shared_ptr<const UiLayout> frameLayout;  // shared: the step keeps its own while handlers run
    mutable bool frameLayoutValid = false;
    mutable glm::vec2 frameLayoutSize{0.0f};
    mutable uint64_t frameLayoutRevision = 0;
    mutable uint64_t frameLayoutFrame = 0;  // the frame count as it reads after the frame that made it
    Press presses[2];
    Ref<Entity> hovered;
    glm::vec2 lastPointer{0.0f};
    bool hadPointer = false;
};

}  // namespace engine::ui
