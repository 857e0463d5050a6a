#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace ui_testing {

// A headless world with the UI event system, a 1280x720 screen and helpers to build rects
// and to drive the pointer frame by frame.
struct UiTestWorld {
    engine::World world{engine::WorldConfig{}};
    engine::ui::UiEventSystem* events = nullptr;

    UiTestWorld() {
        events = world.AddSystem(std::make_unique<engine::ui::UiEventSystem>(world));
        world.input.screenSize = {1280.0f, 720.0f};
    }

    // A canvas with a 1920x1080 reference (2/3 of a pixel per unit on this screen).
    engine::Entity* Canvas(const std::string& name = "Canvas", int sortOrder = 0) {
        engine::Entity* e = world.CreateEntity(name);
        auto* canvas = e->AddComponent<engine::ui::UiCanvas>();
        canvas->sortOrder = sortOrder;
        return e;
    }

    // A rect anchored at one point of its parent with the pivot at its centre.
    engine::Entity* Rect(engine::Entity* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                         glm::vec2 anchor = {0.5f, 0.5f}) {
        engine::Entity* e = world.CreateEntity(name, parent);
        auto* r = e->AddComponent<engine::ui::UiRect>();
        r->anchorMin = r->anchorMax = anchor;
        r->anchorOffset = position;
        r->size = size;
        return e;
    }

    // A rect with an image (a ray-cast target).
    engine::Entity* Panel(engine::Entity* parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
        engine::Entity* e = Rect(parent, name, position, size);
        e->AddComponent<engine::ui::UiImage>();
        return e;
    }

    glm::vec2 PointOf(const engine::Entity& e) const { return *engine::ui::ScreenPointOf(world, e); }

    void MoveTo(glm::vec2 p) {
        world.input.pointer = p;
        world.input.pointerPresent = true;
        world.RunFrame(1.0f / 60.0f);
    }
    void Down(glm::vec2 p, engine::ui::PointerButton button = engine::ui::PointerButton::Primary) {
        world.input.pointer = p;
        world.input.pointerPresent = true;
        if (button == engine::ui::PointerButton::Primary) {
            world.input.primaryDown = world.input.primaryHeld = true;
        } else {
            world.input.secondaryDown = world.input.secondaryHeld = true;
        }
        world.RunFrame(1.0f / 60.0f);
    }
    void Up(glm::vec2 p, engine::ui::PointerButton button = engine::ui::PointerButton::Primary) {
        world.input.pointer = p;
        if (button == engine::ui::PointerButton::Primary) {
            world.input.primaryUp = true;
            world.input.primaryHeld = false;
        } else {
            world.input.secondaryUp = true;
            world.input.secondaryHeld = false;
        }
        world.RunFrame(1.0f / 60.0f);
    }
    void Tap(glm::vec2 p, engine::ui::PointerButton button = engine::ui::PointerButton::Primary) {
        Down(p, button);
        Up(p, button);
    }
};

}  // namespace ui_testing
