#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/input/InputState.h"

namespace engine::render {

struct WindowOptions {
    std::string title = "Ragtag";
    glm::ivec2 size{1280, 720};  // window pixels
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // never shown: for tools that draw only into off-screen targets
};

// The game's desktop window with its OpenGL 3.3 core context (current on the calling thread
// from Open until destruction). F11 and Alt+Enter toggle fullscreen.
class Window {
public:
    // nullptr and `error` set when there is no display or no suitable GL context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Reads the pending events into `input`, which should hold the previous frame's state with
    // its edges cleared (World::RunFrame leaves it so). With playerInput false (a scripted run)
    // only the window's own events count: closing, resizing, fullscreen. Returns false once
    // the player asked to close the window.
    bool PollEvents(InputState& input, bool playerInput = true);
    // Size of the GL drawable in pixels.
    glm::ivec2 DrawableSize() const;
    void Swap();
    void SetFullscreen(bool value);
    bool IsFullscreen() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

// A position in window pixels (as SDL reports the pointer) in drawable pixels, the unit of
// InputState::screenSize; they differ on high-density displays.
glm::vec2 WindowToDrawable(glm::vec2 windowPixels, glm::ivec2 windowSize, glm::ivec2 drawableSize);

// What losing focus does: every held key and button is let go this frame (its up edge set).
void ReleaseEverything(InputState& input);

// Sets the "Horizontal" and "Vertical" axes from the held keys: D / Right and W / Up positive,
// A / Left and S / Down negative, opposite keys cancelling.
void ApplyKeyAxes(InputState& input);

}  // namespace engine::render
