#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

// What the player did during one frame. The window fills it from its events; tests and input
// scripts fill it directly. Keys are named as the window names them ("Space", "Escape", "W",
// "Left", "Return", "F1", ...).
struct InputState {
    glm::vec2 pointer{0.0f};                         // pointer in drawable pixels (as screenSize), origin top-left
    bool pointerPresent = false;                     // false when no pointer is over the window
    bool primaryDown = false;                        // the primary button (or a touch) went down this frame
    bool primaryHeld = false;                        // it is down now
    bool primaryUp = false;                          // it went up this frame
    bool secondaryDown = false;                      // the secondary (right) button went down this frame
    bool secondaryHeld = false;
    bool secondaryUp = false;
    glm::vec2 scroll{0.0f};                          // wheel movement this frame
    glm::vec2 screenSize{1280.0f, 720.0f};           // drawable size in pixels; headless runs keep the default
    std::vector<std::string> keysPressed;            // went down this frame
    std::vector<std::string> keysHeld;               // are down now
    std::vector<std::string> keysReleased;           // went up this frame
    std::map<std::string, float, std::less<>> axes;  // raw axes in [-1, 1] ("Horizontal", "Vertical", "Mouse X", ...)

    bool KeyPressed(std::string_view key) const { return Contains(keysPressed, key); }
    bool KeyHeld(std::string_view key) const { return Contains(keysHeld, key); }
    bool KeyReleased(std::string_view key) const { return Contains(keysReleased, key); }
    // 0 for an axis nobody set.
    float Axis(std::string_view name) const {
        auto it = axes.find(name);
        return it == axes.end() ? 0.0f : it->second;
    }

    // The next frame's state when nothing new happens: held things stay held, edges clear.
    InputState Carried() const {
        InputState next;
        next.pointer = pointer;
        next.pointerPresent = pointerPresent;
        next.primaryHeld = primaryHeld;
        next.secondaryHeld = secondaryHeld;
        next.screenSize = screenSize;
        next.keysHeld = keysHeld;
        next.axes = axes;
        return next;
    }

private:
    static bool Contains(const std::vector<std::string>& keys, std::string_view key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
};

}  // namespace engine
