#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"

namespace engine::render {

// Where an orbiting follow camera wants to be: `distance` metres behind the target at
// `height`, turned `orbitDegrees` about world up, looking at `lookAt`.
struct FollowPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
FollowPose OrbitPose(const glm::vec3& follow, const glm::vec3& lookAt, float orbitDegrees, float distance, float height,
                     float lookHeight);
// The fraction of the remaining way an exponential follow covers in dt seconds with this
// smoothing time (seconds to cover ~63%); 1 when smoothing is 0.
float SmoothingFactor(float smoothTime, float dt);

// Moves its entity (holding a Camera, or the parent of one) around a followed entity. Game
// code turns the orbit by writing `orbitAxis` each frame (degrees per second of turn, from
// a joystick, times the sensitivity) or `orbitDegrees` directly.
class FollowCameraRig : public Component {
public:
    RAGTAG_COMPONENT(FollowCameraRig)

    Ref<Entity> follow;               // what the camera stays behind; none: the rig holds still
    Ref<Entity> lookAt;               // what it looks at; none: the followed entity
    float orbitAxis = 0.0f;           // horizontal input in [-1, 1]
    float orbitSpeed = 120.0f;        // degrees per second at full axis
    float orbitDegrees = 0.0f;        // current angle about world up; 0 is behind along -Z
    float distance = 6.0f;            // metres from the target in the horizontal plane
    float height = 3.0f;              // metres above the followed entity
    float lookHeight = 1.0f;          // metres above the look-at entity that the camera aims at
    float positionSmoothing = 0.15f;  // seconds; 0 snaps
    float rotationSmoothing = 0.08f;  // seconds; 0 snaps

    // Jumps to the wanted pose at once (after a target change, say).
    void Snap();
    void OnFrame() override;

private:
    bool Wanted(FollowPose& pose) const;
};

}  // namespace engine::render
