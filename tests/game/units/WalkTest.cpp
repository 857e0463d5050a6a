// A real unit body walked by the stand-alone walker: its animated skeleton swings the legs,
// the limbs copy it, and the unit crosses the floor toward its target upright, facing the way
// it goes, its thighs swinging back and forth and every limb close behind its twin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "game/units/CharacterWalker.h"
#include "game/units/CopyLimb.h"
#include "game/units/Movement.h"
#include "game/weapons/WeaponParent.h"
#include "tests/game/units/UnitWorld.h"

namespace {

constexpr float SECONDS = 5.0f;
constexpr float MAX_TILT_DEGREES = 30.0f;      // hip up-axis from the vertical, at any time
constexpr float MIN_ADVANCE = 3.0f;            // metres toward the target
constexpr float MIN_THIGH_SWING = 15.0f;       // degrees between the thigh's farthest forward and back
constexpr float MAX_FACING_DEGREES = 30.0f;    // hip forward from the way to the target, at the end
constexpr float WALK_PUSH = 1.5f;              // N per kg of the whole body
constexpr float MAX_MEAN_LAG_DEGREES = 12.0f;  // a limb from its twin's pose, averaged over the walk
constexpr float MAX_MEAN_LAG_ARMED = 20.0f;    // the same for an arm swinging a weapon's weight

struct Case {
    const char* name;  // of the test case
    const char* unit;
    glm::vec3 target;
};

// The thigh's swing about the hip's side axis: 0 hanging straight, positive forward.
float ThighSwingDegrees(const engine::Entity& hip, const engine::Entity& thigh) {
    const glm::vec3 down = glm::inverse(hip.WorldRotation()) * (thigh.WorldRotation() * glm::vec3(0.0f, -1.0f, 0.0f));
    return glm::degrees(std::atan2(down.x, -down.y));
}

float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(std::min(d, 1.0f)));
}

class WalkTest : public ::testing::TestWithParam<Case> {};

TEST_P(WalkTest, WalksUprightTowardItsTargetSwingingItsLegs) {
    const Case c = GetParam();
    units_test::UnitWorld floor;
    engine::World& world = floor.world;
    engine::Entity* goal = world.CreateEntity("Goal");
    goal->SetWorldPosition(c.target);

    engine::LogCapture log;
    engine::Entity* root = floor.Unit(c.unit);
    ASSERT_NE(root, nullptr);
    auto* movement = root->GetComponent<game::Movement>();
    auto* animator = root->GetComponent<engine::Animator>();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(animator, nullptr);
    auto* walker = root->AddComponent<game::CharacterWalker>();
    float mass = 0.0f;
    for (engine::Body* body : root->FindAllInChildren<engine::Body>()) mass += body->Mass();
    walker->speed = WALK_PUSH * mass;
    walker->hip = movement->hip;
    walker->hipJoint = movement->hipJoint;
    walker->targetAnimator = animator;
    walker->target = goal;

    engine::Entity& hip = movement->hip->GetEntity();
    engine::Entity* thigh = root->Find("Hip/ThighL");
    ASSERT_NE(thigh, nullptr);
    const glm::vec3 start = hip.WorldPosition();
    glm::vec3 way = c.target - start;
    way.y = 0.0f;
    way = glm::normalize(way);

    // Each copied limb with its twin: the limb's rotation relative to its parent body lags the
    // twin's local rotation (both start from the same rest pose).
    std::vector<std::pair<engine::Entity*, engine::Entity*>> copied;
    for (game::CopyLimb* copy : root->FindAllInChildren<game::CopyLimb>())
        copied.emplace_back(&copy->GetEntity(), copy->targetLimb.Get());
    ASSERT_EQ(copied.size(), 10u);  // every limb but the hip, which the walker turns
    std::vector<float> lagSum(copied.size(), 0.0f);
    int lagSamples = 0;
    float worstTilt = 0.0f, swingMin = 180.0f, swingMax = -180.0f;
    const int frames = int(SECONDS / engine::Time::FIXED_STEP + 0.5f);
    for (int f = 0; f < frames; ++f) {
        world.RunFrame(engine::Time::FIXED_STEP);
        const glm::vec3 up = hip.WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        worstTilt = std::max(worstTilt, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
        if (f * engine::Time::FIXED_STEP < 1.0f) continue;  // the walk is under way after a second
        for (size_t i = 0; i < copied.size(); ++i) {
            const auto [limb, twin] = copied[i];
            const glm::quat relative = glm::inverse(limb->Parent()->WorldRotation()) * limb->WorldRotation();
            lagSum[i] += AngleDegrees(relative, twin->LocalRotation());
        }
        ++lagSamples;
        const float swing = ThighSwingDegrees(hip, *thigh);
        swingMin = std::min(swingMin, swing);
        swingMax = std::max(swingMax, swing);
    }
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;

    const float advance = glm::dot(hip.WorldPosition() - start, way);
    glm::vec3 forward = hip.WorldRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    forward.y = 0.0f;
    const float facing = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(forward), way), -1.0f, 1.0f)));
    EXPECT_TRUE(walker->IsWalking());
    EXPECT_TRUE(animator->Flag("Walk"));
    EXPECT_LT(worstTilt, MAX_TILT_DEGREES);
    EXPECT_GT(advance, MIN_ADVANCE);
    EXPECT_GT(swingMax - swingMin, MIN_THIGH_SWING);
    EXPECT_LT(facing, MAX_FACING_DEGREES);
    for (size_t i = 0; i < copied.size(); ++i) {
        const bool armed = copied[i].first->FindInChildren<game::WeaponParent>(true) != nullptr;
        EXPECT_LT(lagSum[i] / float(lagSamples), armed ? MAX_MEAN_LAG_ARMED : MAX_MEAN_LAG_DEGREES)
            << copied[i].first->Name();
    }
}

// Ahead, to the unit's right, behind it at a slant (it must turn round first); a small and a
// big body.
INSTANTIATE_TEST_SUITE_P(Units, WalkTest,
                         ::testing::Values(Case{"Ahead", "Humanoid", {40.0f, 0.0f, 0.0f}},
                                           Case{"ToItsRight", "Humanoid", {0.0f, 0.0f, 40.0f}},
                                           Case{"BehindAtASlant", "Humanoid", {-30.0f, 0.0f, -24.0f}},
                                           Case{"SmallBody", "Goblin", {40.0f, 0.0f, 0.0f}},
                                           Case{"BigBody", "Titan", {40.0f, 0.0f, 0.0f}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A standing unit cued to gesture lifts its physical arms as its skeleton does, then lowers
// them again. Directions are the upper arm's hanging axis in the hip's axes.
TEST(UnitGestures, TheBodysArmsFollowACuedGesture) {
    struct Case {
        const char* cue;
        float at;              // seconds after the cue
        glm::vec3 armR, armL;  // zero: hanging
    };
    const Case cases[] = {
        {"Point", 0.45f, {0.996f, -0.087f, 0.0f}, {}},
        {"Show", 0.45f, {0.0f, 0.87f, 0.5f}, {0.0f, 0.87f, -0.5f}},
        {"Skill", 0.25f, {0.5f, 0.87f, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cue);
        units_test::UnitWorld floor;
        engine::Entity* root = floor.Unit("Humanoid");
        ASSERT_NE(root, nullptr);
        floor.Seconds(0.5f);
        root->GetComponent<engine::Animator>()->Cue(c.cue);
        floor.Seconds(c.at);
        const engine::Entity& hip = *root->Find("Hip");
        for (auto [path, wanted] :
             {std::pair{"Hip/Chest/UpperArmR", c.armR}, std::pair{"Hip/Chest/UpperArmL", c.armL}}) {
            const engine::Entity& arm = *root->Find(path);
            const glm::vec3 points =
                glm::inverse(hip.WorldRotation()) * (arm.WorldRotation() * glm::vec3(0.0f, -1.0f, 0.0f));
            const glm::vec3 want = wanted == glm::vec3(0.0f) ? glm::vec3(0.0f, -1.0f, 0.0f) : glm::normalize(wanted);
            const float off = glm::degrees(std::acos(std::clamp(glm::dot(points, want), -1.0f, 1.0f)));
            EXPECT_LT(off, 15.0f) << path;
        }
        floor.Seconds(1.0f);
        for (const char* path : {"Hip/Chest/UpperArmR", "Hip/Chest/UpperArmL"}) {
            const engine::Entity& arm = *root->Find(path);
            const glm::vec3 points =
                glm::inverse(hip.WorldRotation()) * (arm.WorldRotation() * glm::vec3(0.0f, -1.0f, 0.0f));
            EXPECT_LT(points.y, -0.95f) << path << " hangs again";
        }
    }
}

}  // namespace
