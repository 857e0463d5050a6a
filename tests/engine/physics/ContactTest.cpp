// Contact steps (triggers, collisions), unit groups and the layer matrix.

#include <glm/geometric.hpp>

#include "engine/physics/BodyGroup.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Log.h"
#include "support/TempContent.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Body;

// Three logs hear one passage: the zone's, the falling body's and that of the child holding the
// body's only collider. The zone spans y 4.5 to 5.5, so the 0.2 m sphere overlaps it while its
// centre lies between 5.7 and 4.3. Falling from 8 at 9.81 m/s², it covers that stretch in about
// 0.18 s, and the expected stays have to fit in there.
TEST_F(PhysicsTest, BodyDroppedThroughATriggerEntersOnceStaysInsideAndExitsOnce) {
    engine::Entity* zone = world.CreateEntity("Zone");
    zone->SetWorldPosition({0, 5, 0});
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = {2, 1, 2};
    box->overlapOnly = true;
    auto* zoneLog = zone->AddComponent<ContactLog>();

    // The body's collider sits on a child: both entities hear about it.
    engine::Entity* ball = world.CreateEntity("Ball");
    ball->SetWorldPosition({0, 8, 0});
    ball->AddComponent<Body>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    engine::Entity* shell = world.CreateEntity("Shell", ball);
    shell->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    auto* shellLog = shell->AddComponent<ContactLog>();

    Seconds(2.0f);  // falls about 20 m: through the zone and on
    // The overlap ends at 4.3, so a ball below 3 must already have left the zone when the exits
    // are counted.
    ASSERT_LT(ball->WorldPosition().y, 3.0f);
    for (const ContactLog* log : {zoneLog, ballLog, shellLog}) {
        EXPECT_EQ(log->Count("trigger enter"), 1);
        EXPECT_EQ(log->Count("trigger exit"), 1);
        EXPECT_GE(log->Count("trigger stay"), 2);
        EXPECT_EQ(log->Count("collision enter"), 0) << "a trigger never collides";
        // Stops the test before front() and back() would read an empty vector.
        ASSERT_FALSE(log->entries.empty());
        EXPECT_EQ(log->entries.front().kind, "trigger enter");
        EXPECT_EQ(log->entries.back().kind, "trigger exit");
    }
    // Stays only while the sphere overlapped the zone (its half height plus the radius) at
    // the start of the step that reported it.
    for (const ContactLog::Entry& e : ballLog->entries) {
        if (e.kind != "trigger stay") continue;
        // The log holds the position after the step's move; taking off one step of the recorded
        // velocity gives the height where that step began.
        const float y = e.position.y - e.velocity.y * STEP;
        EXPECT_LE(std::abs(y - 5.0f), 0.5f + 0.2f + 0.01f);
        EXPECT_EQ(e.contact.other.Get(), zone);
        EXPECT_EQ(e.contact.ownCollider.Get(), shell->GetComponent<engine::SphereCollider>());
    }
    // Seen from the zone, `other` is the entity that carries the collider, not the parent that
    // carries the body.
    EXPECT_EQ(zoneLog->entries.front().contact.other.Get(), shell);
}

// A world where everything rests skips the work of its steps; what touches must still be
// reported, and anything that stirs it (a held body moved, a push, a new trigger) must count.
TEST_F(PhysicsTest, AWorldAtRestKeepsReportingAndWakesToWhatStirsIt) {
    Ground();
    const auto zoneAt = [&](const char* name, glm::vec3 at) {
        engine::Entity* zone = world.CreateEntity(name);
        zone->SetWorldPosition(at);
        auto* box = zone->AddComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        box->overlapOnly = true;
        return zone->AddComponent<ContactLog>();
    };
    ContactLog* zoneLog = zoneAt("Zone", {0, 1.1f, 0});  // clear of the ground
    engine::Entity* sleeper = Ball({0, 0.25f, 0});       // rests inside the zone
    auto* sleeperLog = sleeper->AddComponent<ContactLog>();
    engine::Entity* statue = Ball({6, 3.0f, 0});
    Body* statueBody = statue->GetComponent<Body>();
    statueBody->SetHeld(true);
    Seconds(4.0f);
    ASSERT_TRUE(sleeper->GetComponent<Body>()->IsAsleep());
    ASSERT_EQ(physics.GetStats().restingBodies, 2);
    ASSERT_EQ(zoneLog->Count("trigger enter"), 1);

    // Stays keep coming every step while nothing moves; the ground contact stays unbroken.
    zoneLog->entries.clear();
    Steps(20);
    EXPECT_EQ(zoneLog->Count("trigger stay"), 20);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 0);
    EXPECT_EQ(sleeperLog->Count("collision exit"), 0);

    // A held body teleported into the zone is met there, and leaves it when moved by its entity.
    zoneLog->entries.clear();
    statueBody->Teleport({0.8f, 1.5f, 0}, glm::quat(1, 0, 0, 0));
    Steps(2);
    EXPECT_EQ(zoneLog->Count("trigger enter"), 1);
    Steps(10);
    statue->SetWorldPosition({6, 3.0f, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 1);

    // A zone made in the quiet world meets the held body already inside it.
    Steps(10);
    ContactLog* lateLog = zoneAt("LateZone", {6, 3.0f, 0});
    Steps(2);
    EXPECT_EQ(lateLog->Count("trigger enter"), 1);

    // A push on the sleeping body moves it out of the zone.
    Steps(10);
    sleeper->GetComponent<Body>()->AddVelocity({8.0f, 0, 0});
    Seconds(1.0f);
    EXPECT_GT(sleeper->WorldPosition().x, 1.5f);
    EXPECT_EQ(zoneLog->Count("trigger exit"), 2);
}

TEST_F(PhysicsTest, CollisionEnterGivesAPointOnTheSurfaceAndExitFollowsSeparation) {
    engine::Entity* ground = Ground(0.0f);
    auto* groundLog = ground->AddComponent<ContactLog>();
    engine::Entity* ball = Ball({1.0f, 2.0f, -2.0f}, 0.3f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    Seconds(1.5f);
    ASSERT_EQ(ballLog->Count("collision enter"), 1);
    ASSERT_EQ(groundLog->Count("collision enter"), 1);
    // `hit`, like `seen` below, refers into a log's vector. Later steps may append and reallocate
    // it, so both are read before the world is stepped again.
    const engine::Contact& hit = ballLog->entries.front().contact;
    ASSERT_FALSE(hit.points.empty());
    for (const engine::ContactPoint& p : hit.points) {
        EXPECT_NEAR(p.point.y, 0.0f, 0.01f);
        EXPECT_NEAR(p.point.x, 1.0f, 0.01f);
        EXPECT_NEAR(p.point.z, -2.0f, 0.01f);
        EXPECT_GT(glm::dot(p.normal, glm::vec3(0, 1, 0)), 0.999f) << "from the ground toward the ball";
    }
    // A fall of 1.7 m, from centre height 2 to 0.3, gives about 5.8 m/s. The contact must
    // therefore carry the speed from before the impact, not the ball's speed once stopped.
    EXPECT_LT(hit.relativeVelocity.y, -3.0f) << "was falling onto the ground";
    const engine::Contact& seen = groundLog->entries.front().contact;
    EXPECT_EQ(seen.other.Get(), ball);
    // Each side gets the normal pointing toward itself: up for the ball, down for the ground.
    EXPECT_LT(glm::dot(seen.points.front().normal, glm::vec3(0, 1, 0)), -0.999f);
    EXPECT_EQ(ballLog->Count("collision exit"), 0) << "resting contact does not flicker";

    // High enough that two steps of falling cannot bring the ball back to the ground and start a
    // new contact.
    ball->GetComponent<Body>()->Teleport({1.0f, 3.0f, -2.0f}, glm::quat(1, 0, 0, 0));
    Steps(2);
    EXPECT_EQ(ballLog->Count("collision exit"), 1);
    EXPECT_EQ(groundLog->Count("collision exit"), 1);
}

TEST_F(PhysicsTest, LimbsOfOneUnitPassThroughEachOtherButMeetOtherUnits) {
    // Each unit: two boxes overlapping each other. Red's first box overlaps Blue's second.
    auto unit = [&](const char* name, glm::vec3 first, glm::vec3 second) {
        engine::Entity* root = world.CreateEntity(name);
        root->AddComponent<engine::BodyGroup>();
        std::vector<engine::Entity*> limbs;
        for (glm::vec3 at : {first, second}) {
            engine::Entity* limb = world.CreateEntity("Limb", root);
            limb->SetWorldPosition(at);
            // Without gravity, only a push from another box can move a limb.
            limb->AddComponent<Body>()->affectedByGravity = false;
            limb->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
            limbs.push_back(limb);
        }
        return limbs;
    };
    // With 0.5 m boxes, Blue's limbs overlap by 0.2 m in x and Red's by 0.2 m in z. Across the
    // units only blue[1] and red[0] meet, by 0.2 m in x and 0.1 m in z; the other pairs start
    // apart.
    const auto blue = unit("Blue", {0, 1, 0}, {0.3f, 1, 0});
    const auto red = unit("Red", {0.6f, 1, 0.4f}, {0.6f, 1, 0.7f});
    Seconds(0.5f);
    // Exact equality is meant: any push at all from blue[1] would show.
    EXPECT_EQ(blue[0]->WorldPosition(), glm::vec3(0, 1, 0)) << "own limbs do not push";
    EXPECT_GT(glm::length(blue[1]->WorldPosition() - glm::vec3(0.3f, 1, 0)), 0.05f) << "pushed by Red";
    EXPECT_GT(glm::length(red[0]->WorldPosition() - glm::vec3(0.6f, 1, 0.4f)), 0.05f) << "pushed by Blue";
}

// Capsules whose boxes overlap while their surfaces are a few centimetres apart: the narrow
// phase passes such pairs by until they come close, and must still catch them when they do.
TEST_F(PhysicsTest, CapsulesThatDriftTogetherMeetOnceAndDoNotSinkIntoEachOther) {
    struct Case {
        const char* name;
        glm::quat turn;  // of the moving capsule (both lie along Y unturned)
        glm::vec3 start;
    };
    const glm::quat upright(1, 0, 0, 0);
    const glm::quat across = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const Case cases[] = {
        {"side by side", upright, {0.235f, 1.0f, 0.0f}},  // surfaces 3.5 cm apart
        {"crossed", across, {0.0f, 1.0f, 0.235f}},
        {"end on end", upright, {0.0f, 1.0f + 0.7f + 0.035f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World w{engine::WorldConfig{}};
        engine::AddPhysics(w);
        engine::Entity* fixed = w.CreateEntity("Fixed");
        fixed->SetWorldPosition({0.0f, 1.0f, 0.0f});
        auto* fixedShape = fixed->AddComponent<engine::CapsuleCollider>();
        fixedShape->radius = 0.1f;
        fixedShape->height = 0.7f;
        engine::Entity* moving = w.CreateEntity("Moving");
        moving->SetWorldPosition(c.start);
        moving->SetWorldRotation(c.turn);
        auto* body = moving->AddComponent<Body>();
        body->affectedByGravity = false;
        auto* movingShape = moving->AddComponent<engine::CapsuleCollider>();
        movingShape->radius = 0.1f;
        movingShape->height = 0.7f;
        auto* log = moving->AddComponent<ContactLog>();
        w.RunFrame(engine::Time::FIXED_STEP);
        EXPECT_EQ(log->Count("collision enter"), 0) << "apart at the start";
        const glm::vec3 towards = -glm::normalize(c.start - fixed->WorldPosition());
        for (int i = 0; i < 50 && log->Count("collision enter") == 0; ++i) {
            body->SetVelocity(towards * 0.1f);
            w.RunFrame(engine::Time::FIXED_STEP);
        }
        ASSERT_EQ(log->Count("collision enter"), 1) << "2 mm a step closes the gap within 50 steps";
        const float travelled = glm::length(moving->WorldPosition() - c.start);
        EXPECT_GT(travelled, 0.025f) << "met only once the surfaces were close";
        EXPECT_LT(travelled, 0.045f) << "stopped at the other's surface";
    }
}

// More pairs touching than the dispatcher's first pools hold: the pools grow, and pairs that
// end give their place back to the pool they came from (half the crowd removed, a new crowd
// dropped in its place).
TEST_F(PhysicsTest, ACrowdLargerThanTheFirstPoolsKeepsEveryContact) {
    Ground(0.0f, {100.0f, 1.0f, 100.0f});
    constexpr int SIDE = 70;  // 4900 balls on the ground, more than the first 4096 pairs
    auto drop = [&](int index) {
        engine::Entity* ball =
            Ball({float(index % SIDE) * 0.5f - 17.0f, 0.2f, float(index / SIDE) * 0.5f - 17.0f}, 0.2f);
        ball->AddComponent<ContactLog>();
        return ball;
    };
    std::vector<engine::Entity*> balls;
    for (int i = 0; i < SIDE * SIDE; ++i) balls.push_back(drop(i));
    Steps(3);
    for (engine::Entity* b : balls) ASSERT_EQ(b->GetComponent<ContactLog>()->Count("collision enter"), 1);
    EXPECT_GE(physics.GetStats().manifolds, SIDE * SIDE);
    for (size_t i = 0; i < balls.size(); i += 2) world.Destroy(balls[i]);
    Steps(1);
    for (size_t i = 0; i < balls.size(); i += 2) balls[i] = drop(int(i));
    Steps(3);
    for (engine::Entity* b : balls) {
        const ContactLog& log = *b->GetComponent<ContactLog>();
        EXPECT_EQ(log.Count("collision enter"), 1);
        EXPECT_EQ(log.Count("collision exit"), 0);
        EXPECT_NEAR(b->WorldPosition().y, 0.2f, 0.01f) << "resting on the ground";
    }
}

TEST(PhysicsLayers, MatrixFromContentSeparatesIgnoredLayers) {
    testing_support::TempFolder content;
    content.Write("physics/layers.json", R"({"layers": ["Default", "", "Ground", "Ghosts"],
                                             "ignore": [["Ghosts", "Ground"]]})");
    engine::WorldConfig config;
    config.contentDir = content.Path();
    engine::World world{config};
    engine::PhysicsWorld& physics = engine::AddPhysics(world);
    // A layer's number is its place in the file's list, so Ground is 2 and Ghosts 3. The file
    // names the pair the other way round, so the order must not matter.
    EXPECT_FALSE(physics.Layers().Collides(2, 3));
    EXPECT_TRUE(physics.Layers().Collides(0, 3));
    EXPECT_EQ(physics.Layers().IndexOf("Ghosts"), 3);

    engine::Entity* ground = world.CreateEntity("Ground");
    ground->SetLayer(2);
    ground->SetWorldPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
    auto drop = [&](int layer, float x) {
        engine::Entity* e = world.CreateEntity("Ball");
        e->SetLayer(layer);
        e->SetWorldPosition({x, 1, 0});
        e->AddComponent<Body>();
        e->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        return e;
    };
    // The balls fall 2 m apart, so they cannot disturb each other.
    engine::Entity* ghost = drop(3, 0.0f);
    engine::Entity* solid = drop(0, 2.0f);
    for (int i = 0; i < 60; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    // The slab reaches from y 0 down to -1, so the ghost's centre has passed all of it.
    EXPECT_LT(ghost->WorldPosition().y, -1.0f) << "falls through the ground";
    EXPECT_NEAR(solid->WorldPosition().y, 0.2f, 0.02f) << "rests on it";
}

// Each case breaks the file in a different place, and the log must name that place by its path, or
// "(file)" when the text does not parse at all.
TEST(PhysicsLayers, BrokenFileLogsOneLineNamingFileAndFieldAndEverythingCollides) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"{\"layers\": 3}", "layers"},
        {"{\"layers\": [\"A\", 7]}", "layers[1]"},
        {"{\"layers\": [\"A\"], \"ignore\": [[\"A\", \"Nope\"]]}", "ignore[0][1]"},
        {"{\"ignore\": [[\"A\"]]}", "ignore[0]"},
        {"not json", "(file)"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder content;
        const auto file = content.Write("physics/layers.json", c.text);
        // Made before Load so that it catches the line Load writes, and anew for each case so that
        // lines do not add up.
        engine::LogCapture log;
        const engine::CollisionMatrix matrix = engine::CollisionMatrix::Load(file);
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos);
        EXPECT_NE(log.Lines()[0].find(c.field), std::string::npos) << log.Lines()[0];
        // One bad entry drops the whole file: in the third case the layer list itself is valid,
        // yet each row still collides with all layers.
        for (int a = 0; a < engine::CollisionMatrix::LAYER_COUNT; ++a) EXPECT_EQ(matrix.Row(a), engine::ALL_LAYERS);
    }
}

}  // namespace
}  // namespace physics_test
