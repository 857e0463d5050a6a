#pragma once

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
// interactable get no pointer, drag or wheel events. It works the same with or without a window.
class UiEventSystem : public WorldSystem {
public:
    explicit UiEventSystem(World& world) : world(world) {}

    // Window pixels the pointer must move from where it went down before a drag begins.
    float dragThreshold = 10.0f;

    void Frame(float dt) override;

    // Is the pointer over any ray-cast target of an active canvas now? Asks the current
    // layout and pointer, so it holds in any component step (placing units in the world
    // only when the press is not on the UI).
    bool IsPointerOverElement() const;
    // The topmost ray-cast target at a window point now.
    std::optional<UiHit> RayCast(glm::vec2 screenPoint) const;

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

    World& world;
    Press presses[2];
    Ref<Entity> hovered;
    glm::vec2 lastPointer{0.0f};
    bool hadPointer = false;
};

}  // namespace engine::ui
