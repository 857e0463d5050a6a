// The battle's free camera on a weightless body in a bare physics world: how the saved setting
// becomes its look speed, how it turns (the blend of each step, the pitch limits, what reads
// as a turn at all), how it slides and zooms in planning and battle, and following mode.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/World.h"
#include "engine/ui/UiJoystick.h"
#include "game/battle/FreeCam.h"
#include "game/core/Database.h"

namespace {

using engine::ui::UiJoystick;
using engine::ui::UiJoystickKeys;
using game::FreeCam;

constexpr float STEP = engine::Time::FIXED_STEP;

class FreeCamTest : public ::testing::Test {
protected:
    FreeCamTest() { game::Database::Ensure(); }  // the saved sensitivity

    // The camera at `position` turned by `euler` (degrees), its three sticks on the keys:
    // WASD slides while planning, IJKL slides in the battle, the arrows look.
    void Make(const glm::vec3& euler = {28.0f, 90.0f, 0.0f}, bool planning = false,
              const glm::vec3& position = {0.0f, 10.0f, 0.0f}) {
        camera = world.CreateEntity("Camera");
        camera->SetWorldPose(position, engine::QuatFromEulerDegrees(euler));
        view = camera->AddComponent<engine::render::Camera>();
        body = camera->AddComponent<engine::Body>();
        body->affectedByGravity = false;
        body->lockRotationX = body->lockRotationY = body->lockRotationZ = true;
        freeCam = camera->AddComponent<FreeCam>();
        freeCam->isPlanning = planning;
        freeCam->joystickMovePlan = Stick("Plan", UiJoystickKeys::Wasd);
        freeCam->joystickMoveGame = Stick("Game", UiJoystickKeys::Wasd);
        freeCam->joystickRotate = Stick("Look", UiJoystickKeys::Arrows);
        Steps(1);  // started
    }
    UiJoystick* Stick(const std::string& name, UiJoystickKeys keys) {
        auto* stick = world.CreateEntity(name)->AddComponent<UiJoystick>();
        stick->keys = keys;
        return stick;
    }
    void Hold(std::vector<std::string> keys) { world.input.keysHeld = std::move(keys); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(STEP);
    }
    // Where a world point shows on a 1280 x 720 screen through the camera.
    glm::vec3 OnScreen(const glm::vec3& point) const { return view->WorldToScreen(point, {1280.0f, 720.0f}); }

    engine::World world{engine::WorldConfig{}};
    engine::PhysicsWorld& physics = engine::AddPhysics(world);
    engine::Entity* camera = nullptr;
    engine::render::Camera* view = nullptr;
    engine::Body* body = nullptr;
    FreeCam* freeCam = nullptr;
};

TEST_F(FreeCamTest, TheSavedSensitivityScalesTheLookSpeedFromTenToTwoHundredThirty) {
    const struct { float saved, lookSensitivity; } cases[] = {{0.0f, 10.0f}, {0.5f, 120.0f}, {1.0f, 230.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        game::Database::Instance()->sensitivity = c.saved;
        Make();
        EXPECT_FLOAT_EQ(freeCam->lookSensitivity, c.lookSensitivity);
        world.Destroy(camera);
        Steps(1);
    }
}

// The share of the way to the goal one step covers: next to all of it at the authored 0.01 s,
// under a tenth when the turn is to take a whole second; and what a step really turns.
TEST_F(FreeCamTest, EachStepCoversTheBlendedShareOfTheTurn) {
    const struct {
        float lerpTime, blend, tolerance;
    } cases[] = {{0.01f, 0.9999f, 1e-5f}, {1.0f, 0.0880f, 1e-4f}, {0.1f, 0.6019f, 1e-4f}};
    for (const auto& c : cases) EXPECT_NEAR(FreeCam::TurnBlend(c.lerpTime, STEP), c.blend, c.tolerance) << c.lerpTime;

    game::Database::Instance()->sensitivity = 0.5f;  // 120 degrees a second
    Make();
    freeCam->rotationLerpTime = 1.0f;
    const float yaw = freeCam->RotationX();
    Hold({"Right"});
    Steps(1);
    // The goal is 120 * 0.02 = 2.4 degrees round; 8.8 % of it is covered.
    EXPECT_NEAR(yaw - freeCam->RotationX(), 2.4f * FreeCam::TurnBlend(1.0f, STEP), 1e-4f);
}

// Right turns the view to the right and up looks up, as the screen shows them: a point ahead
// drifts to the left of the screen and down it.
TEST_F(FreeCamTest, TheLookStickTurnsTheViewTheWayItPoints) {
    Make();
    const glm::vec3 ahead = camera->WorldPosition() + camera->Forward() * 20.0f;
    const glm::vec3 before = OnScreen(ahead);
    Hold({"Right", "Up"});
    Steps(5);
    Hold({});
    const glm::vec3 after = OnScreen(ahead);
    EXPECT_LT(after.x, before.x - 20.0f) << "turned right";
    EXPECT_GT(after.y, before.y + 20.0f) << "looked up";
    EXPECT_NEAR(glm::length(camera->Forward()), 1.0f, 1e-4f);
    // No roll: the camera's sideways axis stays level.
    EXPECT_NEAR(camera->Right().y, 0.0f, 1e-4f);
}

TEST_F(FreeCamTest, PitchStopsAtStraightUpAndStraightDown) {
    game::Database::Instance()->sensitivity = 1.0f;
    const struct {
        const char* key;
        float pitch;     // the pitch term at the limit
        float forwardY;  // where the camera looks then
    } cases[] = {{"Up", 90.0f, 1.0f}, {"Down", -90.0f, -1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Make({10.0f, 90.0f, 0.0f});
        Hold({c.key, "Left"});  // a sideways reading is what lets the camera turn at all
        Steps(100);             // 230 degrees a second for two seconds: far past the limit
        Hold({});
        EXPECT_FLOAT_EQ(freeCam->RotationY(), c.pitch);
        EXPECT_NEAR(camera->Forward().y, c.forwardY, 1e-3f);
        world.Destroy(camera);
        Steps(1);
    }
}

// Enabling reads yaw and pitch back from the camera as reported in 0-360: a downward look
// gives its negation, an upward one (reported past 270) the lower limit.
TEST_F(FreeCamTest, EnablingReadsTheCamerasOrientation) {
    const struct {
        glm::vec3 euler;
        float yaw, pitch;
    } cases[] = {
        {{28.0f, 90.0f, 0.0f}, 90.0f, -28.0f},
        {{0.0f, -90.0f, 0.0f}, 270.0f, 0.0f},
        {{-30.0f, 45.0f, 0.0f}, 45.0f, -90.0f},
    };
    Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.euler.x);
        freeCam->SetEnabled(false);
        camera->SetWorldRotation(engine::QuatFromEulerDegrees(c.euler));
        freeCam->SetEnabled(true);
        EXPECT_NEAR(freeCam->RotationX(), c.yaw, 1e-3f);
        EXPECT_NEAR(freeCam->RotationY(), c.pitch, 1e-3f);
    }
}

// Only a sideways reading (or the right mouse button) turns: straight up on the stick leaves
// the camera as it is, the same push with a touch of right turns it.
TEST_F(FreeCamTest, AStraightUpLookAloneDoesNotTurn) {
    Make();
    const glm::quat start = camera->WorldRotation();
    const float pitch = freeCam->RotationY();
    EXPECT_NEAR(pitch, -28.0f, 1e-3f);
    Hold({"Up"});
    Steps(20);
    EXPECT_EQ(freeCam->RotationY(), pitch);
    EXPECT_GT(std::abs(glm::dot(camera->WorldRotation(), start)), 0.999999f);
    Hold({"Up", "Right"});
    Steps(1);
    EXPECT_GT(freeCam->RotationY(), pitch);
}

// With the right button held, a mouse drag turns as the stick does; without it the mouse
// turns nothing.
TEST_F(FreeCamTest, ARightButtonDragTurnsTheCamera) {
    Make();
    const float yaw = freeCam->RotationX(), pitch = freeCam->RotationY();
    world.input.axes["Mouse X"] = 3.0f;
    world.input.axes["Mouse Y"] = 1.0f;
    Steps(3);
    EXPECT_FLOAT_EQ(freeCam->RotationX(), yaw) << "no button";
    world.input.secondaryHeld = true;
    Steps(3);
    world.input.secondaryHeld = false;
    world.input.axes.clear();
    EXPECT_LT(freeCam->RotationX(), yaw - 1.0f) << "dragged right";
    EXPECT_GT(freeCam->RotationY(), pitch + 0.3f) << "dragged up";
}

// Sliding follows the camera's own axes as the screen shows them; planning uses its own stick
// and never turns or zooms; the body stops the moment the sticks are let go.
TEST_F(FreeCamTest, TheSticksSlideTheCameraAlongItsScreenAxes) {
    const struct {
        const char* name;
        bool planning;
        std::vector<std::string> keys;
        float screenX, screenY;  // sign of the drift of a point ahead on the screen
    } cases[] = {
        {"planning, right", true, {"D"}, -1.0f, 0.0f},
        {"planning, up", true, {"W"}, 0.0f, 1.0f},
        {"battle, left", false, {"A"}, 1.0f, 0.0f},
        {"battle, down", false, {"S"}, 0.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make({28.0f, 90.0f, 0.0f}, c.planning);
        if (c.planning) freeCam->ZoomIn();  // no effect while planning
        const glm::quat turn = camera->WorldRotation();
        const glm::vec3 start = camera->WorldPosition();
        const glm::vec3 ahead = start + camera->Forward() * 20.0f;
        const glm::vec3 before = OnScreen(ahead);
        Hold(c.keys);
        Steps(10);
        const glm::vec3 after = OnScreen(ahead);
        // Full deflection: 500 * 0.02 = 10 m/s.
        EXPECT_NEAR(glm::length(body->Velocity()), 10.0f, 1e-3f);
        EXPECT_NEAR(glm::dot(camera->WorldPosition() - start, camera->Forward()), 0.0f, 1e-3f) << "no zoom";
        // The point drifts against the slide; a slide along one axis leaves the other alone.
        EXPECT_GT((after.x - before.x) * c.screenX + (after.y - before.y) * c.screenY, 30.0f);
        EXPECT_LT(std::abs((after.x - before.x) * c.screenY) + std::abs((after.y - before.y) * c.screenX), 1.0f);
        EXPECT_GT(std::abs(glm::dot(camera->WorldRotation(), turn)), 0.999999f);
        Hold({});
        Steps(1);
        EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-4f);
        world.Destroy(camera);
        Steps(1);
    }
}

// Each ZoomIn adds a step of forward speed until StopZoom; ZoomOut backs off; the wheel nudges
// by its step in the battle only.
TEST_F(FreeCamTest, ZoomPressesAddUpToForwardSpeedInTheBattleOnly) {
    Make();
    const auto forwardSpeed = [&] { return glm::dot(body->Velocity(), camera->Forward()); };
    freeCam->ZoomIn();
    Steps(2);
    EXPECT_NEAR(forwardSpeed(), 10.0f, 1e-3f);
    freeCam->ZoomIn();
    Steps(2);
    EXPECT_NEAR(forwardSpeed(), 20.0f, 1e-3f) << "twice the speed";
    const glm::vec3 from = camera->WorldPosition();
    Steps(5);
    EXPECT_NEAR(glm::distance(camera->WorldPosition(), from), 20.0f * 5 * STEP, 1e-3f);
    freeCam->StopZoom();
    Steps(1);
    EXPECT_NEAR(glm::length(body->Velocity()), 0.0f, 1e-4f);
    freeCam->ZoomOut();
    Steps(1);
    EXPECT_NEAR(forwardSpeed(), -10.0f, 1e-3f);
    freeCam->StopZoom();

    const struct {
        bool planning;
        float metres;
    } wheel[] = {{false, 3.0f}, {true, 0.0f}};  // two notches of 1.5 m
    for (const auto& c : wheel) {
        SCOPED_TRACE(c.planning);
        freeCam->isPlanning = c.planning;
        Steps(1);
        const glm::vec3 at = camera->WorldPosition();
        world.input.scroll = {0.0f, 2.0f};
        Steps(1);  // gathered in this frame
        Steps(1);  // moved in the next one's step
        EXPECT_NEAR(glm::dot(camera->WorldPosition() - at, camera->Forward()), c.metres, 1e-3f);
    }
}

// Disabled, the camera neither moves nor turns and its body rests.
TEST_F(FreeCamTest, DisablingStopsTheBody) {
    Make();
    freeCam->ZoomIn();
    Hold({"D", "Right"});
    Steps(2);
    ASSERT_GT(glm::length(body->Velocity()), 1.0f);
    freeCam->SetEnabled(false);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    const glm::vec3 at = camera->WorldPosition();
    const glm::quat turn = camera->WorldRotation();
    Steps(5);
    EXPECT_LT(glm::distance(camera->WorldPosition(), at), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(camera->WorldRotation(), turn)), 0.999999f);
}

// Following glides a share of the way to the target's offset point each step and heeds no
// stick or zoom.
TEST_F(FreeCamTest, FollowingGlidesAfterTheTargetAndIgnoresTheControls) {
    Make();
    engine::Entity* target = world.CreateEntity("Target");
    target->SetWorldPosition({20.0f, 0.0f, 4.0f});
    freeCam->target = target;
    freeCam->offset = {0.0f, 6.0f, -8.0f};
    freeCam->isFollowing = true;
    freeCam->ZoomIn();
    Hold({"D", "W", "Right", "Up"});
    const glm::quat turn = camera->WorldRotation();
    glm::vec3 expected = camera->WorldPosition();
    const glm::vec3 goal = target->WorldPosition() + freeCam->offset;
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        expected += (goal - expected) * 0.125f;
        ASSERT_LT(glm::distance(camera->WorldPosition(), expected), 1e-3f) << "step " << i;
    }
    EXPECT_GT(std::abs(glm::dot(camera->WorldRotation(), turn)), 0.999999f);
}

}  // namespace
