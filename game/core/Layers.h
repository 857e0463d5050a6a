#pragma once

#include <array>
#include <string_view>

namespace game {

// One physics layer of the game's layer table (content/physics/layers.json): its index, the
// bit of a layer mask, and the name content and the matrix give it. A test checks every
// constant below against that file.
struct PhysicsLayer {
    int index;
    std::string_view name;
};

namespace layer {
inline constexpr PhysicsLayer DEFAULT{0, "Default"};
inline constexpr PhysicsLayer IGNORE_RAYCAST{2, "IgnoreRaycast"};
inline constexpr PhysicsLayer WATER{4, "Water"};
inline constexpr PhysicsLayer UI{5, "UI"};
inline constexpr PhysicsLayer GROUND{8, "Ground"};  // arena floors
inline constexpr PhysicsLayer UNITS{9, "Units"};    // unit limbs
inline constexpr PhysicsLayer WEAPONS{10, "Weapons"};
inline constexpr PhysicsLayer PROJECTILES{11, "Projectiles"};
inline constexpr PhysicsLayer EFFECTS{12, "Effects"};  // never touches Units nor itself
inline constexpr PhysicsLayer TRIGGERS{13, "Triggers"};
inline constexpr PhysicsLayer CAMERA{14, "Camera"};  // touches only Ground and IgnoreRaycast

inline constexpr std::array ALL{DEFAULT, IGNORE_RAYCAST, WATER,   UI,       GROUND, UNITS,
                                WEAPONS, PROJECTILES,    EFFECTS, TRIGGERS, CAMERA};
}  // namespace layer

}  // namespace game
