#pragma once

#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace game {

// How the battle view frames the fight: the camera keeps one orientation and sits where every
// point fits its view with a margin, no nearer than `minDistance` and no farther than
// `maxDistance` metres (measured along its view). When the points need more room than the far
// limit gives, it frames what it can and centres on the points' centre of mass.
struct FramingLens {
    float tanHalfVertical = 0.52f;  // tangent of half the vertical field of view
    float aspect = 16.0f / 9.0f;    // width over height of the screen
    // Shares of each half of the screen kept clear at its edges, across and up and down (the
    // battle's bars and sticks lie over the top and the bottom).
    float marginAcross = 0.12f;
    float marginUpDown = 0.3f;
    float minDistance = 12.0f;  // metres
    float maxDistance = 16.0f;  // metres
};

// The camera position that frames `points` seen with `rotation` (the camera looks along its
// +Z with +Y up); `points` must not be empty.
glm::vec3 FramePoints(std::span<const glm::vec3> points, const glm::quat& rotation, const FramingLens& lens);

}  // namespace game
