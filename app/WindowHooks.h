#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// What the window loop runs besides the world and the 3D renderer; the game's set-up
// (AddWindowHooks in GameSetup.cpp) fills it. Each frame runs: events -> script -> world
// frame -> 3D scene -> overlays -> screenshots -> swap.
struct WindowHooks {
    // Once the GL context exists, before the first frame (GPU resources: the UI's fonts).
    std::vector<std::function<void()>> contextReady;
    // Every frame after the 3D scene, with the GL context current and the default framebuffer
    // bound at the drawable size, before screenshots and the swap: the UI draws here.
    std::vector<std::function<void(glm::ivec2 drawableSize)>> overlays;
    // Just before the GL context goes away.
    std::vector<std::function<void()>> contextLost;
};

}  // namespace app
