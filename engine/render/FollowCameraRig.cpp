/*
 * Works out where a camera orbiting behind a followed entity should be and eases its own entity
 * towards that pose. OnFrame advances the angle, has Wanted resolve the references into a pose
 * through OrbitPose, then blends from the current world pose; Snap takes the same pose without
 * blending. With no followed entity, both leave the rig where it is.
 */
#include "engine/render/FollowCameraRig.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/World.h"

namespace engine::render {

FollowPose OrbitPose(const glm::vec3& follow, const glm::vec3& lookAt, float orbitDegrees, float distance, float height,
                     float lookHeight) {
    const float a = glm::radians(orbitDegrees);
    // Behind is -Z at 0 degrees; positive angles turn counter-clockwise seen from above.
    const glm::vec3 back(-std::sin(a), 0.0f, -std::cos(a));
    FollowPose pose;
    pose.position = follow + back * distance + glm::vec3(0.0f, height, 0.0f);
    glm::vec3 dir = lookAt + glm::vec3(0.0f, lookHeight, 0.0f) - pose.position;
    // A camera sitting on its aim point has no direction to normalise, so it looks forward along
    // the orbit.
    if (glm::dot(dir, dir) < 1e-10f) dir = -back;
    dir = glm::normalize(dir);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Close to straight up or down, world up is nearly parallel to the view and cannot fix the
    // roll; the horizontal forward can.
    if (std::abs(dir.y) > 0.999f) up = -back;
    // quatLookAt aims -Z along its direction; our entities look along +Z.
    pose.rotation = glm::quatLookAt(-dir, up);
    return pose;
}

float SmoothingFactor(float smoothTime, float dt) {
    if (smoothTime <= 0.0f) return 1.0f;
    // With 0.15 s of smoothing and a 1/60 s frame this is 1 - e^-0.111, about 0.105.
    return 1.0f - std::exp(-dt / smoothTime);
}

bool FollowCameraRig::Wanted(FollowPose& pose) const {
    const Entity* target = follow.Get();
    if (!target) return false;
    const Entity* aim = lookAt ? lookAt.Get() : target;
    pose = OrbitPose(target->WorldPosition(), aim->WorldPosition(), orbitDegrees, distance, height, lookHeight);
    return true;
}

void FollowCameraRig::Snap() {
    FollowPose pose;
    if (Wanted(pose)) GetEntity().SetWorldPose(pose.position, pose.rotation);
}

void FollowCameraRig::OnFrame() {
    // Real time, so the camera still turns while the game is paused.
    const float dt = GetWorld().time.realDeltaTime;
    orbitDegrees = std::fmod(orbitDegrees + orbitAxis * orbitSpeed * dt, 360.0f);
    FollowPose pose;
    if (!Wanted(pose)) return;
    Entity& e = GetEntity();
    const glm::vec3 position = glm::mix(e.WorldPosition(), pose.position, SmoothingFactor(positionSmoothing, dt));
    const glm::quat rotation = glm::slerp(e.WorldRotation(), pose.rotation, SmoothingFactor(rotationSmoothing, dt));
    e.SetWorldPose(position, glm::normalize(rotation));
}

}  // namespace engine::render
