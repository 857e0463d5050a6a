/*
 * Checks the follow camera in two stages: first the pose function on its own, then a rig component
 * driven by world frames. The second test takes its expected positions from OrbitPose, so it
 * covers just the smoothing, snapping, turning and loss of the target. Its steps share one world
 * and build on each other, which is why the target is destroyed last.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/render/FollowCameraRig.h"
#include "engine/scene/World.h"

using engine::render::FollowCameraRig;
using engine::render::OrbitPose;

namespace {
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

TEST(FollowCameraRig, OrbitPoseStandsBehindAndLooksAtTheTarget) {
    // The camera's offset from the follow point is -distance * (sin, cos) in x and z, plus the
    // height in y. At 90 degrees: (1 - 6, 0 + 3, 2) = (-5, 3, 2).
    const glm::vec3 follow(1, 0, 2), look(1, 0.5f, 2);
    const struct {
        float degrees;
        glm::vec3 position;
    } cases[] = {{0, {1, 3, -4}}, {90, {-5, 3, 2}}, {180, {1, 3, 8}}, {-90, {7, 3, 2}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const auto pose = OrbitPose(follow, look, c.degrees, 6.0f, 3.0f, 1.0f);
        ExpectNear(pose.position, c.position, 1e-4f);
        const glm::vec3 forward = pose.rotation * glm::vec3(0, 0, 1);
        ExpectNear(forward, glm::normalize(look + glm::vec3(0, 1, 0) - pose.position), 1e-4f);
        EXPECT_GT((pose.rotation * glm::vec3(0, 1, 0)).y, 0.0f) << "the camera stays upright";
    }
}

TEST(FollowCameraRig, ClosesOnTheTargetExponentiallyAndTurnsWithTheAxis) {
    constexpr float FRAME = 1.0f / 60.0f;
    engine::World world{engine::WorldConfig{}};
    engine::Entity* unit = world.CreateEntity("Unit");
    unit->SetLocalPosition({10, 0, 0});
    engine::Entity* cam = world.CreateEntity("Camera");
    auto* rig = cam->AddComponent<FollowCameraRig>();
    rig->follow = unit;
    rig->positionSmoothing = 0.2f;
    rig->distance = 4.0f;
    rig->height = 2.0f;

    const glm::vec3 wanted = OrbitPose(unit->WorldPosition(), unit->WorldPosition(), 0, 4, 2, rig->lookHeight).position;
    // Twelve frames make 0.2 s, one smoothing time, so exp(-1) = 0.368 of the gap remains: from
    // the origin towards (10, 2, -4) the camera reaches about (6.32, 1.26, -2.53).
    const int n = 12;
    world.RunFrames(n, FRAME);
    // Each frame covers 1 - exp(-dt / s) of the rest: exp(-n dt / s) of the start gap remains.
    const glm::vec3 gap = wanted - glm::vec3(0.0f);
    ExpectNear(cam->WorldPosition(), wanted - gap * std::exp(-n * FRAME / 0.2f), 1e-3f);

    rig->Snap();
    ExpectNear(cam->WorldPosition(), wanted, 1e-5f);

    // Full axis at 90 degrees a second for one second turns a quarter round.
    rig->orbitSpeed = 90.0f;
    rig->orbitAxis = 1.0f;
    // Without smoothing the camera has no lag behind the turning pose, so its position can be
    // compared directly.
    rig->positionSmoothing = 0.0f;
    rig->rotationSmoothing = 0.0f;
    world.RunFrames(60, FRAME);
    EXPECT_NEAR(rig->orbitDegrees, 90.0f, 1e-2f);
    ExpectNear(cam->WorldPosition(),
               OrbitPose(unit->WorldPosition(), unit->WorldPosition(), rig->orbitDegrees, 4, 2, 1).position, 1e-4f);

    // A freed target leaves the camera where it is.
    rig->orbitAxis = 0.0f;
    const glm::vec3 at = cam->WorldPosition();
    world.Destroy(unit);
    world.RunFrames(3, FRAME);
    ExpectNear(cam->WorldPosition(), at, 1e-6f);
}
