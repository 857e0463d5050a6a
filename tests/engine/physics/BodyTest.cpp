// Motion of single bodies against closed-form predictions.

#include <cmath>
#include <iterator>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/SteadyForce.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Body;

// The launch velocity that lands a body on `target` after `time` seconds under gravity.
glm::vec3 LaunchVelocity(glm::vec3 target, glm::vec3 origin, float time) {
    const glm::vec3 delta = target - origin;
    const float s = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    const float v = s / time;
    const glm::vec2 u = s <= 0.00001f ? glm::vec2(0.0f) : glm::vec2(delta.x / s, delta.z / s);
    const float vy = delta.y / time + 0.5f * std::abs(engine::PhysicsWorld::GRAVITY) * time;
    return {u.x * v, vy, u.y * v};
}

TEST_F(PhysicsTest, BallisticLaunchLandsOnTargetAfterTheFlightTime) {
    struct Case {
        glm::vec3 origin, target;
        float time;
    };
    const Case cases[] = {
        {{0, 1, 0}, {10, 1, 0}, 1.0f},         // level throw
        {{0, 1, 0}, {0, 6, 0}, 1.0f},          // straight up
        {{2, 1.5f, -3}, {-6, 0.5f, 9}, 2.0f},  // long, downhill, diagonal
        {{0, 1, 0}, {3, 4, 2}, 0.6f},          // short uphill
    };
    for (const Case& c : cases) {
        engine::Entity* e = Ball(c.origin, 0.1f);
        Steps(1);  // the body joins the world
        e->GetComponent<Body>()->Teleport(c.origin, glm::quat(1, 0, 0, 0));
        e->GetComponent<Body>()->SetVelocity(LaunchVelocity(c.target, c.origin, c.time));
        Seconds(c.time);
        const glm::vec3 landed = e->WorldPosition();
        EXPECT_LT(glm::length(landed - c.target), 0.03f)
            << "target (" << c.target.x << ", " << c.target.y << ", " << c.target.z << ") reached (" << landed.x << ", "
            << landed.y << ", " << landed.z << ")";
        world.Destroy(e);
        Steps(1);
    }
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndUpFallingOffToTheRadius) {
    const glm::vec3 centre(0.0f, 1.0f, 0.0f);
    const float strength = 200.0f, radius = 4.0f, up = 1.0f, r = 0.25f, mass = 2.0f;
    struct Case {
        glm::vec3 position;
    };
    const Case cases[] = {{{1.25f, 1.0f, 0.0f}}, {{0.0f, 1.0f, -2.25f}}, {{2.0f, 2.0f, 2.0f}}, {{4.5f, 1.0f, 0.0f}}};
    std::vector<engine::Entity*> balls;
    for (const Case& c : cases) balls.push_back(Ball(c.position, r, mass, false));
    Steps(1);
    for (engine::Entity* b : balls) b->GetComponent<Body>()->ApplyBlast(strength, centre, radius, up);
    Steps(1);
    for (size_t i = 0; i < balls.size(); ++i) {
        const glm::vec3 p = cases[i].position;
        // The push acts at the sphere's point nearest the blast, r closer than its centre.
        const float d = glm::length(p - centre) - r;
        const glm::vec3 v = balls[i]->GetComponent<Body>()->Velocity();
        if (d > radius) {
            EXPECT_EQ(v, glm::vec3(0.0f)) << "beyond the radius, case " << i;
            continue;
        }
        const glm::vec3 at = p - glm::normalize(p - centre) * r;
        const glm::vec3 direction = glm::normalize(at - (centre - glm::vec3(0, up, 0)));
        const float expected = strength * (1.0f - d / radius) * STEP / mass;
        EXPECT_NEAR(glm::length(v), expected, expected * 0.01f) << "case " << i;
        EXPECT_GT(glm::dot(glm::normalize(v), direction), 0.9999f) << "case " << i;
        EXPECT_GT(glm::dot(v, p - centre), 0.0f) << "pushed away, case " << i;
        EXPECT_GT(v.y, 0.0f) << "lifted, case " << i;
    }
}

TEST_F(PhysicsTest, FrozenPositionHoldsWhileRotationStaysFreeUntilReleased) {
    engine::Entity* e = Ball({0, 5, 0}, 0.25f, 1.0f);
    Body* body = e->GetComponent<Body>();
    body->SetPositionLock(true, true, true);
    auto* push = e->AddComponent<engine::SteadyForce>();
    push->force = {30.0f, 10.0f, -20.0f};
    push->torque = {0.0f, 0.5f, 0.0f};
    Seconds(1.0f);
    EXPECT_EQ(e->WorldPosition(), glm::vec3(0, 5, 0));
    // Torque 0.5 N·m on a solid ball (I = 2/5 m r² = 0.025 kg·m²) for 1 s: 20 rad/s about Y.
    EXPECT_NEAR(body->AngularVelocity().y, 20.0f, 0.2f);
    EXPECT_GT(AngleBetween(e->WorldRotation(), glm::quat(1, 0, 0, 0)), 1.0f);

    push->SetEnabled(false);
    body->SetPositionLock(false, false, false);
    Steps(25);
    // Falling from rest, each step's velocity update comes before its move: g·h²·n(n+1)/2.
    EXPECT_NEAR(e->WorldPosition().y, 5.0f - 9.81f * STEP * STEP * 25.0f * 26.0f / 2.0f, 1e-3f);
}

TEST_F(PhysicsTest, FastProjectileStopsAtAThinWallOnlyWithContinuousCollision) {
    for (const bool continuous : {true, false}) {
        engine::Entity* wall = world.CreateEntity("Wall");
        wall->SetWorldPosition({5.0f, 0.0f, 0.0f});
        wall->AddComponent<engine::BoxCollider>()->size = {0.05f, 4.0f, 4.0f};
        engine::Entity* shot = Ball({0, 0, 0}, 0.05f, 0.1f, false);
        Body* body = shot->GetComponent<Body>();
        body->SetContinuousCollision(continuous);
        body->SetVelocity({150.0f, 0.0f, 0.0f});  // 3 m per step, sixty times the wall's thickness
        Seconds(0.5f);
        if (continuous)
            EXPECT_LT(shot->WorldPosition().x, 5.0f);
        else
            EXPECT_GT(shot->WorldPosition().x, 5.0f) << "the scene must be one that tunnels without the sweep";
        world.Destroy(wall);
        world.Destroy(shot);
        Steps(1);
    }
}

TEST_F(PhysicsTest, MovingAnEntityMovesItsBodyAndKinematicBodiesFollowTheirEntities) {
    Ground();
    engine::Entity* unit = world.CreateEntity("Unit");
    engine::Entity* ball = Ball({0, 0.25f, 0});
    ball->SetParent(unit);
    Seconds(0.5f);
    unit->SetWorldPosition({10.0f, 0.0f, 0.0f});  // placing the unit somewhere else
    Steps(1);
    EXPECT_NEAR(ball->WorldPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(ball->WorldPosition().y, 0.25f, 0.01f);

    // A kinematic paddle moved by its entity sweeps the ball along.
    engine::Entity* paddle = world.CreateEntity("Paddle");
    paddle->SetWorldPosition({9.0f, 0.5f, 0.0f});
    paddle->AddComponent<engine::Body>()->kinematic = true;
    paddle->AddComponent<engine::BoxCollider>()->size = {0.2f, 1.0f, 2.0f};
    for (int i = 0; i < 50; ++i) {
        paddle->SetWorldPosition(paddle->WorldPosition() + glm::vec3(0.04f, 0, 0));  // 2 m/s
        Steps(1);
    }
    EXPECT_NEAR(paddle->WorldPosition().x, 11.0f, 1e-4f);
    EXPECT_GT(ball->WorldPosition().x, 11.0f);
}

// Held bodies: one resting on the ground, one in mid-air and one with a ball landing on it.
// While held none of them moves by a hair for a minute (pushes, velocities and the landing
// ball included), they count as sleeping and keep the touches they had; let go, each starts
// from rest: the one in mid-air falls exactly as a body dropped from rest.
TEST_F(PhysicsTest, HeldBodiesStayExactlyPutKeepTheirTouchesAndStartFromRestWhenLetGo) {
    Ground();
    engine::Entity* resting = Ball({0, 0.25f, 0});
    engine::Entity* base = world.CreateEntity("Base");
    base->SetWorldPosition({2, 0.25f, 0});
    base->AddComponent<Body>();
    base->AddComponent<engine::BoxCollider>()->size = {1.0f, 0.5f, 1.0f};
    auto* restingLog = resting->AddComponent<ContactLog>();
    Seconds(0.5f);  // both settle on the ground
    ASSERT_EQ(restingLog->Count("collision enter"), 1);
    engine::Entity* hanging = Ball({-2, 3.0f, 0});
    Body* held[] = {resting->GetComponent<Body>(), hanging->GetComponent<Body>(), base->GetComponent<Body>()};
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    for (Body* b : held) {
        b->SetHeld(true);
        positions.push_back(b->GetEntity().WorldPosition());
        rotations.push_back(b->GetEntity().WorldRotation());
    }
    engine::Entity* falling = Ball({2, 1.5f, 0});  // lands on the held base
    held[0]->ApplyImpulse({0, 500.0f, 0});
    held[0]->ApplyTorque({0, 5.0f, 0});
    held[1]->SetVelocity({3.0f, 0, 0});
    held[1]->Wake();
    Seconds(60.0f);
    for (size_t i = 0; i < std::size(held); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(held[i]->GetEntity().WorldPosition(), positions[i]);
        EXPECT_EQ(held[i]->GetEntity().WorldRotation(), rotations[i]);
        EXPECT_TRUE(held[i]->IsAsleep());
        EXPECT_TRUE(held[i]->IsHeld());
    }
    EXPECT_NEAR(falling->WorldPosition().y, 0.75f, 0.01f) << "the ball rests on the held base";
    EXPECT_NEAR(falling->WorldPosition().x, 2.0f, 0.01f);
    EXPECT_EQ(restingLog->Count("collision exit"), 0);

    for (Body* b : held) b->SetHeld(false);
    for (Body* b : held) {
        EXPECT_FALSE(b->IsAsleep());
        EXPECT_EQ(b->Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(b->AngularVelocity(), glm::vec3(0.0f));
    }
    Steps(25);
    EXPECT_NEAR(hanging->WorldPosition().y, 3.0f - 9.81f * STEP * STEP * 25.0f * 26.0f / 2.0f, 1e-3f);
    EXPECT_NEAR(hanging->WorldPosition().x, -2.0f, 1e-6f);
    EXPECT_NEAR(resting->WorldPosition().y, 0.25f, 0.01f);
    EXPECT_NEAR(falling->WorldPosition().y, 0.75f, 0.02f);
    EXPECT_EQ(restingLog->Count("collision exit"), 0);
}

// Moving a held body's entity moves it: rays find it at its new place.
TEST_F(PhysicsTest, MovingAHeldBodysEntityMovesTheBody) {
    engine::Entity* ball = Ball({0, 3.0f, 0}, 0.25f, 1.0f, false);
    Steps(1);
    ball->GetComponent<Body>()->SetHeld(true);
    Steps(1);
    ball->SetWorldPosition({5.0f, 3.0f, 0.0f});
    Steps(2);
    EXPECT_EQ(ball->WorldPosition(), glm::vec3(5.0f, 3.0f, 0.0f));
    const auto hit = physics.RayCast({5.0f, 10.0f, 0.0f}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->entity, ball);
    EXPECT_NEAR(hit->point.y, 3.25f, 1e-3f);
}

// A small heap of bodies and joints, stepped in a fresh world; returns every position.
std::vector<glm::vec3> SimulatePile() {
    engine::World world{engine::WorldConfig{}};
    engine::AddPhysics(world);
    engine::Entity* ground = world.CreateEntity("Ground");
    ground->SetWorldPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    std::vector<engine::Entity*> bodies;
    for (int i = 0; i < 12; ++i) {
        engine::Entity* e = world.CreateEntity("Piece");
        e->SetWorldPosition({0.3f * float(i % 3), 0.6f + 0.55f * float(i), 0.2f * float(i % 2)});
        e->SetLocalEulerDegrees({10.0f * float(i), 7.0f * float(i), 0.0f});
        e->AddComponent<engine::Body>()->mass = 1.0f + 0.1f * float(i);
        if (i % 2)
            e->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.3f, 0.5f};
        else
            e->AddComponent<engine::CapsuleCollider>()->radius = 0.15f;
        bodies.push_back(e);
    }
    for (int i = 0; i < 300; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    std::vector<glm::vec3> out;
    for (engine::Entity* e : bodies) out.push_back(e->WorldPosition());
    return out;
}

TEST(PhysicsRepeatability, SameSetUpAndStepsGiveTheSamePositions) {
    const std::vector<glm::vec3> first = SimulatePile();
    const std::vector<glm::vec3> second = SimulatePile();
    ASSERT_EQ(first.size(), second.size());
    bool moved = false;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << "piece " << i;
        moved = moved || first[i].y < 0.6f + 0.55f * float(i) - 0.5f;
    }
    EXPECT_TRUE(moved) << "the pile must actually fall";
}

}  // namespace
}  // namespace physics_test
