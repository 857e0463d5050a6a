#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace iconbake {

// How far from the picture's centre toward each edge the framed points may reach, as a
// fraction of the half width or half height (1: the edge itself). Less than 1 leaves a margin.
struct FrameLimits {
    float left = 1.0f;
    float right = 1.0f;
    float bottom = 1.0f;
    float top = 1.0f;
};

// What a shot must hold: `across` sets the width and the horizontal centre, `upright` the
// height and the vertical centre. For a whole figure both are every point; a close-up can
// frame the height of a band and centre on the body within it.
struct FrameContent {
    std::vector<glm::vec3> across;
    std::vector<glm::vec3> upright;
};

// Where a perspective camera looking along `forward` (unit length, not vertical), with a
// vertical field of view of `fovDegrees` and a picture `aspect` wide per unit of height,
// stands so that the content stays within the limits: in the direction that needs the camera
// further back the points touch both limits, in the other they sit halfway between theirs.
// Screen right is forward x world up, as the renderer's camera has it. Both point sets must
// be non-empty and lie in front of the returned position.
glm::vec3 FitEye(const FrameContent& content, const glm::vec3& forward, float fovDegrees, float aspect,
                 const FrameLimits& limits);

// The direction a camera looks when it sits at `azimuthDegrees` around the vertical from +X
// (toward +Z) and `elevationDegrees` above the horizon, looking back at the origin.
glm::vec3 ViewForward(float azimuthDegrees, float elevationDegrees);

// A rotation whose +Z is `forward` (unit length, not vertical) and whose +Y leans toward world
// up: the pose of a camera or light entity that looks along it.
glm::quat LookAlong(const glm::vec3& forward);

}  // namespace iconbake
