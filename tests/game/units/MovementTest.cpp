// The walking step of the unit controller on hand-built units: the walking-force clamp, the
// weight of an airborne hip, the speed limit, and a stunned unit that stands still.

#include <gtest/gtest.h>

#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"
#include "game/units/Facing.h"
#include "game/units/UnitData.h"
#include "tests/game/units/HandBuiltUnits.h"

namespace units_test {
namespace {

using game::Movement;

class WalkingStep : public HandBuiltUnits {};

TEST_F(WalkingStep, MoveSpeedIsClampedInto18To50HoweverItIsSet) {
    Movement* unit = Fighter("Unit", {0, 1, 0});
    const struct {
        float start;
        float change;  // 0: set `start` directly
        bool isIncrease;
        float expected;
    } cases[] = {
        {60.0f, 0, false, 50.0f}, {5.0f, 0, false, 18.0f},  {30.0f, 0, false, 30.0f},   {18.0f, 0, false, 18.0f},
        {50.0f, 0, false, 50.0f}, {30.0f, 40, true, 50.0f}, {30.0f, 20, false, 18.0f},  {30.0f, 15, true, 45.0f},
        {50.0f, 1, false, 49.0f}, {18.0f, -5, true, 18.0f}, {40.0f, -30, false, 50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << (c.isIncrease ? " + " : " - ") << c.change);
        unit->SetMoveSpeed(c.start);
        if (c.change != 0.0f) unit->SetSpeed(c.change, c.isIncrease);
        EXPECT_FLOAT_EQ(unit->MoveSpeed(), c.expected);
    }

    // The record's speed goes through the same clamp, at start and on a reset.
    engine::Entity* recordEntity = world.CreateEntity("Record");
    auto* record = recordEntity->AddComponent<game::UnitData>();
    record->health = 120;
    for (const auto& [authored, expected] : {std::pair{60.0f, 50.0f}, {5.0f, 18.0f}, {30.0f, 30.0f}}) {
        SCOPED_TRACE(authored);
        record->movementSpeed = authored;
        engine::Entity* root = world.CreateEntity("Recorded");
        world.CreateEntity("Hip", root)->AddComponent<engine::Body>()->affectedByGravity = false;
        auto* recorded = root->AddComponent<Movement>();
        recorded->hip = root->Children().front()->GetComponent<engine::Body>();
        recorded->currentUnitData = record;
        world.RunFrame(0.0f);
        EXPECT_FLOAT_EQ(recorded->MoveSpeed(), expected);
        EXPECT_FLOAT_EQ(recorded->realHealth, 120.0f);
        recorded->SetMoveSpeed(40.0f);
        recorded->ResetSpeed();
        EXPECT_FLOAT_EQ(recorded->MoveSpeed(), expected);
    }
}

// A hip at 2 m or higher, or rising at 1 m/s or more, is airborne: its steady force becomes
// the heavy weight and its vertical velocity is turned round, every step; otherwise the
// authored weight is back and the velocity is left alone.
TEST_F(WalkingStep, AnAirborneHipIsWeighedDownAndItsVerticalVelocityFlippedEveryStep) {
    weight = {0.0f, -30.0f, 0.0f};
    const struct {
        float height, vy;
        bool airborne1, airborne2;  // in the first and the second step
    } cases[] = {
        {2.5f, 0.0f, true, true},    {2.5f, 3.0f, true, true},    {2.5f, -3.0f, true, true},
        {2.0f, -4.0f, true, true},   {1.0f, 1.0f, true, false},   {1.0f, 6.0f, true, false},
        {1.0f, 0.99f, false, false}, {1.99f, 0.5f, false, false}, {1.99f, -4.0f, false, false},
        {1.0f, 0.0f, false, false},
    };
    const glm::vec3 heavy(0.0f, Movement::HEAVY_WEIGHT, 0.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hip at " << c.height << " m, rising at " << c.vy << " m/s");
        Movement* unit = Fighter("Unit", {0, 1, 0});
        unit->currentTarget = unit;  // in reach of itself: the step neither walks nor turns
        engine::Body& hip = *unit->hip;
        auto* steady = hip.GetEntity().GetComponent<engine::SteadyForce>();
        steady->force = {1.0f, 2.0f, 3.0f};  // whatever the last step left
        hip.Teleport({0.0f, c.height, 0.0f}, hip.Rotation());
        const glm::vec3 v{0.5f, c.vy, -0.25f};
        hip.SetVelocity(v);

        unit->OnPhysicsStep();
        EXPECT_EQ(steady->force, c.airborne1 ? heavy : weight);
        const glm::vec3 afterFirst(v.x, c.airborne1 ? -v.y : v.y, v.z);
        EXPECT_EQ(hip.Velocity(), afterFirst);
        unit->OnPhysicsStep();
        EXPECT_EQ(steady->force, c.airborne2 ? heavy : weight);
        EXPECT_EQ(hip.Velocity(), glm::vec3(v.x, c.airborne2 ? -afterFirst.y : afterFirst.y, v.z));
    }
}

// The squared speed is compared with 40: above it the hip loses a fifth of its velocity in
// that step, at or below it nothing happens. The limit holds for a stunned unit too.
TEST_F(WalkingStep, AHipFasterThanTheLimitIsSlowedByAFifthInThatStep) {
    const struct {
        glm::vec3 v;
        bool stunned;
        bool slowed;
    } cases[] = {
        {{7.0f, 0.0f, 0.0f}, false, true},  {{6.0f, 0.0f, 0.0f}, false, false}, {{0.0f, 0.0f, -6.4f}, false, true},
        {{6.3f, 0.0f, 0.0f}, false, false}, {{3.0f, 0.0f, 6.0f}, false, true},  {{-4.0f, 0.5f, -5.0f}, false, true},
        {{7.0f, 0.0f, 0.0f}, true, true},   {{6.0f, 0.0f, 0.0f}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "velocity " << c.v.x << ", " << c.v.y << ", " << c.v.z << (c.stunned ? ", stunned" : ""));
        Movement* unit = Fighter("Unit", {0, 1, 0});
        unit->currentTarget = unit;
        if (c.stunned) unit->SetStunDuration(1.0f);
        unit->hip->SetVelocity(c.v);
        unit->OnPhysicsStep();
        const glm::vec3 after = unit->hip->Velocity();
        EXPECT_NEAR(glm::length(after - (c.slowed ? 0.8f : 1.0f) * c.v), 0.0f, 1e-5f);
    }
    // At 7 m/s the step leaves 5.6 m/s.
    Movement* unit = Fighter("Seven", {0, 1, 0});
    unit->currentTarget = unit;
    unit->hip->SetVelocity({7.0f, 0.0f, 0.0f});
    unit->OnPhysicsStep();
    EXPECT_FLOAT_EQ(glm::length(unit->hip->Velocity()), 5.6f);
}

TEST_F(WalkingStep, AWalkingUnitTurnsToItsTargetAndPushesItsHipTowardIt) {
    Movement* unit = Fighter("Walker", {0, 1, 0});
    Movement* enemy = Fighter("Enemy", {0, 1, 10});
    unit->currentTarget = enemy;
    unit->SetMoveSpeed(20.0f);
    world.RunFrame(engine::Time::FIXED_STEP);  // one step: force 20 N along +Z on a 1 kg hip
    EXPECT_TRUE(Walking(*unit));
    EXPECT_NEAR(glm::length(unit->hip->Velocity() - glm::vec3(0.0f, 0.0f, 20.0f) * engine::Time::FIXED_STEP), 0.0f,
                1e-4f);
    const glm::vec3 facing = unit->hipJoint->driveTarget * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(glm::length(facing - glm::vec3(0.0f, 0.0f, 1.0f)), 0.0f, 1e-5f) << "turned to face +Z";
    EXPECT_EQ(WeaponOf(*unit).attackRequests, 0);

    // Angry, it pushes a tenth harder.
    unit->hip->SetVelocity(glm::vec3(0.0f));
    unit->SetAngryDuration(5.0f);
    world.RunFrame(engine::Time::FIXED_STEP);
    EXPECT_NEAR(unit->hip->Velocity().z, 22.0f * engine::Time::FIXED_STEP, 1e-4f);

    // In reach it stops pushing and asks its weapon to attack instead.
    enemy->hip->Teleport({0.0f, 1.0f, 2.0f}, enemy->hip->Rotation());
    unit->hip->Teleport({0.0f, 1.0f, 0.0f}, unit->hip->Rotation());
    unit->hip->SetVelocity(glm::vec3(0.0f));
    world.RunFrame(engine::Time::FIXED_STEP);
    EXPECT_FALSE(Walking(*unit));
    EXPECT_EQ(WeaponOf(*unit).attackRequests, 1);
    EXPECT_NEAR(unit->hip->Velocity().z, 0.0f, 1e-6f);
}

// Stunned, the unit keeps its heading, adds no walking force and asks for no attack, and the
// animator's "Walk" keeps whatever it was; once the stun is over all three come back.
TEST_F(WalkingStep, AStunnedUnitNeitherTurnsWalksNorAttacksAndKeepsItsWalkFlag) {
    for (const bool walkingBefore : {true, false}) {
        SCOPED_TRACE(walkingBefore ? "stunned while walking" : "stunned while attacking");
        Movement* unit = Fighter("Stunned", {0, 1, 0});
        Movement* enemy = Fighter("Enemy", {walkingBefore ? 10.0f : 2.0f, 1, 0});
        unit->currentTarget = enemy;
        world.RunFrame(engine::Time::FIXED_STEP);
        ASSERT_EQ(Walking(*unit), walkingBefore);
        const int attacksBefore = WeaponOf(*unit).attackRequests;
        ASSERT_EQ(attacksBefore, walkingBefore ? 0 : 1);

        unit->SetStunDuration(1.0f);
        // The enemy now stands in reach when the unit was walking, far when it was attacking,
        // and off to its side either way.
        enemy->hip->Teleport({walkingBefore ? 1.0f : 0.0f, 1.0f, walkingBefore ? 1.0f : -10.0f},
                             enemy->hip->Rotation());
        unit->hip->SetVelocity(glm::vec3(0.0f));
        const glm::quat heading = unit->hipJoint->driveTarget;
        for (int f = 0; f < 10; ++f) {
            world.RunFrame(FRAME);
            ASSERT_TRUE(unit->IsStunned());
            EXPECT_EQ(unit->hipJoint->driveTarget, heading);
            EXPECT_EQ(Walking(*unit), walkingBefore);
            EXPECT_EQ(WeaponOf(*unit).attackRequests, attacksBefore);
            const glm::vec3 v = unit->hip->Velocity();
            EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 0.0f, 1e-6f) << "no walking force";
        }
        EXPECT_FALSE(unit->IsAlive()) << "stunned: weapons pause";

        while (unit->IsStunned()) world.RunFrame(FRAME);
        world.RunFrame(engine::Time::FIXED_STEP);
        const glm::vec3 toEnemy = glm::normalize(enemy->hip->Position() - unit->hip->Position());
        const glm::vec3 facing = unit->hipJoint->driveTarget * glm::vec3(1.0f, 0.0f, 0.0f);
        EXPECT_GT(glm::dot(facing, glm::vec3(toEnemy.x, 0.0f, toEnemy.z)), 0.99f) << "turns to its target again";
        EXPECT_EQ(Walking(*unit), !walkingBefore);
        EXPECT_EQ(WeaponOf(*unit).attackRequests, attacksBefore + (walkingBefore ? 1 : 0));
    }
}

}  // namespace
}  // namespace units_test
