// Launchers and projectiles on bare fighters: a root with the unit controller and a floating
// hip ball. Projectiles are copies of a small template (a body, a trigger box along +Z, a
// trail, an audio source with a clip, an impact effect "Spark"); every contact is a real
// trigger event of the physics world, from a flight or from a part teleported into the box.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/Teams.h"
#include "game/weapons/Bowl.h"
#include "game/weapons/RegisterWeaponComponents.h"
#include "game/weapons/Spear.h"
#include "game/weapons/ThrowWeapon.h"
#include "game/weapons/Throwable.h"
#include "support/TempContent.h"
#include "tests/game/units/StandInBattlefield.h"
#include "tests/game/weapons/BareFighter.h"

namespace {

using game::Movement;
using game::Teams;
using game::Throwable;

constexpr float STEP = engine::Time::FIXED_STEP;
constexpr float G = engine::PhysicsWorld::GRAVITY;
const glm::vec3 FAR_AWAY(0.0f, 0.0f, 60.0f);

// A burst thrower that notes when and how it launched.
class NotingBowl : public game::Bowl {
public:
    RAGTAG_COMPONENT(NotingBowl)
    struct Launch {
        double time;
        glm::vec3 velocity;
        glm::vec3 from;
    };
    std::vector<Launch> launches;

protected:
    void WhenLaunch() override {
        launches.push_back({GetWorld().time.time, vo, targetHit->WorldPosition()});
        Bowl::WhenLaunch();
    }
};

// A battle whose nearest-targets list is whatever the test sets.
class ListBattle : public units_test::StandInBattlefield {
public:
    std::vector<Movement*> GetClosestTargets(Movement*, Teams, int, bool) const override { return list; }
    std::vector<Movement*> list;
};
ListBattle* listBattle = nullptr;

using weapons_test::Fighter;

class ThrowTest : public ::testing::Test {
protected:
    ThrowTest() {
        engine::RegisterPhysicsComponents(world.Registry());
        engine::render::RegisterRenderComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        game::RegisterUnitComponents(world.Registry());
        game::RegisterWeaponComponents(world.Registry());
        engine::AddPhysics(world);
    }
    ~ThrowTest() override {
        listBattle = nullptr;
        game::Battlefield::SetFinder(nullptr);
    }

    // Content: the effect "Spark" and the projectile "Proj" (0.1 x 0.1 x 0.6 m trigger box).
    static engine::WorldConfig Config(const testing_support::TempFolder& folder) {
        folder.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        folder.Write("templates/Spark.json", R"({"root": {"name": "Spark"}})");
        std::filesystem::create_directories(folder.Path() / "sounds");
        std::filesystem::copy_file(std::filesystem::path(RAGTAG_TEST_CONTENT_DIR) / "sounds/arrow_hit.wav",
                                   folder.Path() / "sounds/hit.wav");
        folder.Write("templates/Proj.json", R"({"root": {"name": "Proj", "tag": "Projectiles", "components": [
            {"type": "Body", "mass": 0.1},
            {"type": "BoxCollider", "overlapOnly": true, "size": [0.1, 0.1, 0.6]},
            {"type": "TrailVisual"},
            {"type": "AudioSource"},
            {"type": "Throwable", "lifeTimer": 5, "hitTimer": 1, "_clip": "sounds/hit.wav", "particleEffect": "Spark",
             "destroyEffectDuration": 2}]}})");
        engine::WorldConfig config;
        config.contentDir = folder.Path();
        return config;
    }

    Fighter MakeFighter(const std::string& name, Teams team, const glm::vec3& at, float health = 100.0f) {
        return weapons_test::MakeFighter(world, name, team, at, health);
    }

    // A launcher of `owner` at `at` (no body: no swing) throwing "Proj" from a launch point
    // there, with a hand item, damage 20 and push 10.
    template <class W = game::Spear>
    W* GiveLauncher(Fighter& owner, const glm::vec3& at) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Launcher", owner.root);
        e->SetWorldPosition(at);
        engine::Entity* point = world.CreateEntity("LaunchPoint", owner.root);
        point->SetWorldPosition(at);
        engine::Entity* item = world.CreateEntity("Item", owner.root);
        W* launcher = e->AddComponent<W>();
        launcher->targetHit = point;
        launcher->objectOnHand = item;
        launcher->spearObject = engine::TemplateRef("Proj");
        launcher->SetWeaponDamage(20.0f);
        launcher->knockbackForce = 10.0f;
        owner.unit->weaponScript = launcher;
        return launcher;
    }

    // A projectile copy at `at`, hanging still in the air (no gravity), thrown by `team`.
    Throwable* Spawn(const glm::vec3& at, bool stuck = true, Teams team = Teams::Team1) {
        engine::TemplateLoad load = world.GetResources().TryLoad("Proj");
        EXPECT_NE(load.value, nullptr) << load.error;
        if (!load.value) return nullptr;
        engine::Entity* copy = world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        auto* p = copy->GetComponent<Throwable>();
        p->Initialize();
        p->IsStuck = stuck;
        p->Teams = team;
        p->weaponDamage = 20.0f;
        p->knockbackForce = 10.0f;
        p->rb->SetAffectedByGravity(false);
        return p;
    }

    // A static box collider entity (a prop) far away; move it in with SetWorldPosition.
    engine::Entity* MakeProp(const std::string& name, const std::string& tag, bool trigger = false,
                             engine::Entity* parent = nullptr) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity(name, parent);
        e->SetTag(tag);
        e->SetWorldPosition(FAR_AWAY + glm::vec3(float(++props) * 3.0f, 0.0f, 0.0f));
        auto* box = e->AddComponent<engine::BoxCollider>();
        box->size = glm::vec3(0.3f);
        box->overlapOnly = trigger;
        return e;
    }

    static void PutHipAt(Fighter& f, const glm::vec3& at) {
        f.root->SetWorldPosition(at - f.hip->GetEntity().LocalPosition());
    }
    static bool Playing(const Throwable& p) { return p.GetEntity().GetComponent<engine::AudioSource>()->IsPlaying(); }

    void Run(int frames) { world.RunFrames(frames, STEP); }
    void RunSeconds(float seconds) { Run(int(std::lround(seconds / STEP))); }
    // Whether the entity the reference pointed at still exists.
    static bool Alive(const engine::Ref<engine::Entity>& e) { return e.Get() && !e->IsDestroyed(); }

    testing_support::TempFolder content;
    engine::World world{Config(content)};
    int props = 0;
};

// --- the launch velocity ---

// Each velocity carries a body from the origin to the target in the given time under the
// given gravity: x(t) = origin + v t + g t² / 2.
TEST(ThrowVelocity, TheLaunchVelocityReachesTheTargetAfterTheFlightTime) {
    struct Case {
        const char* name;
        glm::vec3 origin, target;
        float time, gravity;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {"level, 10 ahead", {0, 0, 0}, {10, 0, 0}, 1.0f, -9.81f, {10.0f, 4.905f, 0.0f}},
        {"straight above", {1, 1, 1}, {1, 4, 1}, 1.0f, -9.81f, {0.0f, 3.0f + 4.905f, 0.0f}},
        {"straight above, slow", {0, 0, 0}, {0, 2, 0}, 2.0f, -9.81f, {0.0f, 1.0f + 9.81f, 0.0f}},
        {"raised, aside", {0, 1, 0}, {6, 3, 8}, 2.0f, -9.81f, {3.0f, 1.0f + 9.81f, 4.0f}},
        {"lowered, behind", {2, 3, 0}, {-2, 0, 0}, 0.5f, -9.81f, {-8.0f, -6.0f + 2.4525f, 0.0f}},
        {"weak gravity", {0, 0, 0}, {0, 0, -5}, 1.0f, -2.0f, {0.0f, 1.0f, -5.0f}},
        // The sign of the gravity does not matter: it is taken as pulling down.
        {"gravity given upward", {0, 0, 0}, {10, 0, 0}, 1.0f, 9.81f, {10.0f, 4.905f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 v = game::ThrowWeapon::CalculateVelocity(c.target, c.origin, c.time, c.gravity);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
        const glm::vec3 landed =
            c.origin + v * c.time + glm::vec3(0.0f, -std::abs(c.gravity), 0.0f) * (0.5f * c.time * c.time);
        EXPECT_LT(glm::distance(landed, c.target), 1e-4f);
    }
}

// Launched in the physics world (its own gravity, no drag), the projectile is at the aimed
// point after the flight time, within a centimetre: the world's fixed step follows the arc.
TEST_F(ThrowTest, ALaunchedProjectileIsAtTheAimedPointAfterTheFlightTime) {
    struct Case {
        const char* name;
        float gravity, duration;
        glm::vec3 offset;  // target minus launch point
    };
    const Case cases[] = {
        {"level, 10 ahead", G, 1.0f, {10.0f, 0.0f, 0.0f}},
        {"raised, aside, quick", G, 0.6f, {-3.0f, 2.0f, 4.0f}},
        {"lowered, under weak gravity", -5.0f, 1.5f, {6.0f, -1.0f, -6.0f}},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Physics(world)->SetGravity({0.0f, c.gravity, 0.0f});
        z += 20.0f;
        Fighter owner = MakeFighter(std::string("Owner ") + c.name, Teams::Team1, {0.0f, 0.0f, z});
        const glm::vec3 from(0.0f, 1.5f, z);
        auto* spear = GiveLauncher(owner, from);
        spear->throwDuration = c.duration;
        Run(1);
        spear->LaunchProjectile(from + c.offset);
        Throwable* p = spear->LastProjectile();
        ASSERT_NE(p, nullptr);
        const glm::vec3 expectedV = game::ThrowWeapon::CalculateVelocity(from + c.offset, from, c.duration, c.gravity);
        EXPECT_LT(glm::distance(spear->LaunchVelocity(), expectedV), 1e-4f);
        EXPECT_LT(glm::distance(p->GetEntity().WorldPosition(), from), 1e-4f);
        Run(int(std::lround(c.duration / STEP)));
        const glm::vec3 miss = p->rb->Position() - (from + c.offset);
        EXPECT_NEAR(miss.x, 0.0f, 0.01f);
        EXPECT_NEAR(miss.z, 0.0f, 0.01f);
        EXPECT_NEAR(miss.y, 0.0f, 0.01f);
        // It flew nose first: its +Z lies along its velocity.
        EXPECT_GT(glm::dot(p->GetEntity().Forward(), glm::normalize(p->rb->Velocity())), 0.999f);
    }
}

// The launcher aims at where the target's hip is at the throw. A target standing still is hit
// (stuck in, damaged once); one that steps aside after the throw is missed by about its step.
TEST_F(ThrowTest, AThrowHitsAStillTargetAndMissesOneThatMovedByTheDistanceItMoved) {
    for (const float step : {0.0f, 2.0f}) {
        SCOPED_TRACE(step);
        const float z = step * 10.0f;
        Fighter owner = MakeFighter("Thrower" + std::to_string(int(step)), Teams::Team1, {0.0f, 0.0f, z});
        Fighter target = MakeFighter("Target" + std::to_string(int(step)), Teams::Team2, {10.0f, 0.0f, z});
        owner.unit->currentTarget = target.unit;
        owner.hip->SetKinematic(true);  // the thrower stands where it is
        auto* spear = GiveLauncher(owner, {0.0f, 1.5f, z});
        Run(1);
        spear->CanSwing = true;
        spear->Attack();
        for (int i = 0; i < 3 && !spear->LastProjectile(); ++i) Run(1);
        Throwable* p = spear->LastProjectile();
        ASSERT_NE(p, nullptr);
        const glm::vec3 aimed = target.hip->Position();
        PutHipAt(target, aimed + glm::vec3(0.0f, 0.0f, step));
        Run(int(std::lround(spear->throwDuration / STEP)));
        if (step == 0.0f) {
            EXPECT_TRUE(p->HasStuck());
            EXPECT_FLOAT_EQ(target.unit->Health(), 80.0f);
            EXPECT_EQ(p->GetEntity().Parent(), &target.hip->GetEntity());
        } else {
            EXPECT_FALSE(p->HasStuck());
            EXPECT_FLOAT_EQ(target.unit->Health(), 100.0f);
            EXPECT_NEAR(glm::distance(p->rb->Position(), target.hip->Position()), step, 0.15f);
        }
    }
}

// A launch turns the launcher along the launch velocity and hides the hand's item; the item
// comes back once 80 % of the cooldown has passed.
TEST_F(ThrowTest, ALaunchTurnsTheLauncherHidesTheHandItemAndTheHandRefillsLateInTheCooldown) {
    Fighter owner = MakeFighter("Thrower", Teams::Team1, {0.0f, 0.0f, 0.0f});
    Fighter target = MakeFighter("Target", Teams::Team2, {6.0f, 0.0f, 8.0f});
    owner.unit->currentTarget = target.unit;
    owner.hip->SetKinematic(true);  // the thrower stands where it is
    auto* spear = GiveLauncher(owner, {0.0f, 1.5f, 0.0f});
    spear->CooldownDuration = 2.5f;
    Run(1);
    spear->CanSwing = true;
    spear->Attack();
    for (int i = 0; i < 3 && !spear->LastProjectile(); ++i) Run(1);
    ASSERT_NE(spear->LastProjectile(), nullptr);
    EXPECT_GT(glm::dot(spear->GetEntity().Forward(), glm::normalize(spear->LaunchVelocity())), 0.9999f);
    EXPECT_FALSE(spear->objectOnHand->IsActivated());
    const double thrown = world.time.time;
    double shown = -1.0;
    while (shown < 0.0 && world.time.time - thrown < 4.0) {
        Run(1);
        if (spear->objectOnHand->IsActivated()) shown = world.time.time - thrown;
    }
    EXPECT_NEAR(shown, 0.8 * 2.5, 2.0 * STEP);
    EXPECT_FALSE(spear->CanSwing);  // refilled before it is ready again
}

// --- contacts ---

// What a sticking projectile does in each thing it can stick into: a unit part of either side
// (it does not ask whose), a scaled part (it hangs on the part's parent), a scaled prop of no
// unit (on the prop itself).
TEST_F(ThrowTest, ASpearSticksIntoTheFirstThingItEntersAndHangsOnTheRightParent) {
    struct Case {
        const char* name;
        const char* kind;  // "unit": a hip of a fighter; "scaled part": a scaled child of a hip; "prop"
        Teams side;
        bool damaged;
    };
    const Case cases[] = {
        {"enemy hip", "unit", Teams::Team2, true},
        {"own side's hip", "unit", Teams::Team1, true},
        {"scaled enemy part", "scaled part", Teams::Team2, true},
        {"scaled prop of no unit", "prop", Teams::Team2, false},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        const glm::vec3 at(0.0f, 1.0f, z);
        Throwable* p = Spawn(at);
        ASSERT_NE(p, nullptr);
        Fighter victim = MakeFighter(std::string("Victim ") + c.name, c.side, FAR_AWAY + glm::vec3(0, 0, z));
        engine::Entity* struck = nullptr;
        engine::Entity* expectedParent = nullptr;
        if (std::string(c.kind) == "unit") {
            struck = expectedParent = &victim.hip->GetEntity();
        } else if (std::string(c.kind) == "scaled part") {
            victim.hip->GetEntity().GetComponent<engine::SphereCollider>()->SetEnabled(false);
            engine::World::ConstructionScope scope(world);
            struck = world.CreateEntity("Arm", &victim.hip->GetEntity());
            struck->SetTag(victim.root->Tag());
            struck->SetLocalScale({1.0f, 2.0f, 1.0f});
            struck->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
            expectedParent = &victim.hip->GetEntity();
        } else {
            engine::Entity* shelf = world.CreateEntity("Shelf");
            struck = expectedParent = MakeProp("Crate", "Prop", false, shelf);
            struck->SetLocalScale(glm::vec3(2.0f));
        }
        Run(1);
        // Into the box, a little ahead of the projectile's centre.
        const glm::vec3 into = at + glm::vec3(0.1f, 0.0f, 0.2f);
        if (std::string(c.kind) == "prop")
            struck->SetWorldPosition(into);
        else
            PutHipAt(victim, into - (struck->WorldPosition() - victim.hip->GetEntity().WorldPosition()));
        Run(1);
        ASSERT_TRUE(p->HasStuck());
        EXPECT_EQ(p->GetEntity().Parent(), expectedParent);
        EXPECT_TRUE(Playing(*p));
        EXPECT_FALSE(p->GetEntity().GetComponent<engine::BoxCollider>()->IsEnabled());
        EXPECT_FALSE(p->GetEntity().GetComponent<engine::render::TrailVisual>()->emitting);
        EXPECT_FLOAT_EQ(victim.unit->Health(), c.damaged ? 80.0f : 100.0f);
        if (c.damaged) {
            // Pushed from the projectile toward the unit's root: 10 N on 1 kg for one step.
            const glm::vec3 d = glm::normalize(victim.root->WorldPosition() - p->GetEntity().WorldPosition());
            Run(1);
            EXPECT_LT(glm::distance(victim.hip->Velocity(), d * 10.0f * STEP), 0.02f);
        }
        // Frozen where it stuck, it rides with what it hangs on.
        const glm::vec3 offset = p->GetEntity().WorldPosition() - expectedParent->WorldPosition();
        expectedParent->SetWorldPosition(expectedParent->WorldPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
        Run(2);
        EXPECT_LT(glm::distance(p->GetEntity().WorldPosition() - expectedParent->WorldPosition(), offset), 1e-3f);
        // Stuck, it takes no second hit.
        Fighter second = MakeFighter(std::string("Second ") + c.name, Teams::Team2, FAR_AWAY + glm::vec3(5, 0, z));
        PutHipAt(second, p->GetEntity().WorldPosition());
        Run(2);
        EXPECT_FLOAT_EQ(second.unit->Health(), 100.0f);
    }
}

// The ground and untagged props: the spear hangs where it stopped, silent and on nothing,
// and is gone its hit time (1 s) later; its impact effect stays its own two seconds.
TEST_F(ThrowTest, ASpearInUntaggedSceneryHangsSilentlyUnparentedAndIsGoneASecondLater) {
    Throwable* p = Spawn({0.0f, 1.0f, 0.0f});
    ASSERT_NE(p, nullptr);
    p->rb->SetAffectedByGravity(true);
    engine::Entity* ground = MakeProp("Ground", "Untagged");
    ground->SetWorldPosition({0.0f, -0.5f, 0.0f});
    ground->SetLocalScale({20.0f, 1.0f / 0.3f, 20.0f});
    const engine::Ref<engine::Entity> spear = &p->GetEntity();
    double stuckAt = -1.0;
    for (int i = 0; i < 100 && stuckAt < 0.0; ++i) {
        Run(1);
        if (p->HasStuck()) stuckAt = world.time.time;
    }
    ASSERT_GT(stuckAt, 0.0);
    EXPECT_EQ(p->GetEntity().Parent(), nullptr);
    EXPECT_FALSE(Playing(*p));
    EXPECT_NE(world.FindEntity("Spark"), nullptr);
    const glm::vec3 where = p->GetEntity().WorldPosition();
    EXPECT_GT(where.y, -0.1f);  // it stopped at the ground's top
    EXPECT_LT(where.y, 0.35f);
    while (world.time.time - stuckAt < 0.9) Run(1);
    ASSERT_TRUE(Alive(spear));
    EXPECT_LT(glm::distance(spear->WorldPosition(), where), 1e-4f);  // frozen
    while (world.time.time - stuckAt < 1.1) Run(1);
    EXPECT_FALSE(Alive(spear));
    EXPECT_NE(world.FindEntity("Spark"), nullptr);
    RunSeconds(1.0f);
    EXPECT_EQ(world.FindEntity("Spark"), nullptr);
}

// A passing projectile flies along +X through an enemy, an ally and another enemy, then the
// first enemy steps into it again: each enemy is hit once, the ally not at all.
TEST_F(ThrowTest, APassingProjectileHitsEachEnemyOnceAndIgnoresAllies) {
    Throwable* p = Spawn({0.0f, 1.0f, 0.0f}, false, Teams::Team1);
    ASSERT_NE(p, nullptr);
    p->rb->SetVelocity({10.0f, 0.0f, 0.0f});
    Fighter first = MakeFighter("First", Teams::Team2, {2.0f, 1.0f, 0.0f});
    Fighter ally = MakeFighter("Ally", Teams::Team1, {4.0f, 1.0f, 0.0f});
    Fighter second = MakeFighter("Second", Teams::Team2, {6.0f, 1.0f, 0.0f});
    RunSeconds(0.8f);
    EXPECT_FLOAT_EQ(first.unit->Health(), 80.0f);
    EXPECT_FLOAT_EQ(ally.unit->Health(), 100.0f);
    EXPECT_FLOAT_EQ(second.unit->Health(), 80.0f);
    PutHipAt(first, p->GetEntity().WorldPosition() + glm::vec3(0.3f, 0.0f, 0.0f));
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(first.unit->Health(), 80.0f);
    EXPECT_FALSE(p->HasStuck());
    EXPECT_EQ(p->UnitsHit().size(), 2u);
    EXPECT_NEAR(p->rb->Velocity().x, 10.0f, 1e-3f);  // a passing hit neither slows nor pushes
    EXPECT_LT(glm::length(first.hip->Velocity()), 1e-3f);
    EXPECT_TRUE(Playing(*p));
}

// What a hit adds besides damage, by mode: a passing hit sets the burn, a sticking one never;
// the template's stun (off in every projectile the game throws) stuns in both modes.
TEST_F(ThrowTest, BurnComesWithPassingHitsOnlyAndTheStunWithEveryHitOfAStunningTemplate) {
    struct Case {
        const char* name;
        bool stuck, burn, stun;
    };
    const Case cases[] = {
        {"passing, burning", false, true, false},  {"sticking, burning", true, true, false},
        {"passing, stunning", false, false, true}, {"sticking, stunning", true, false, true},
        {"passing, plain", false, false, false},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        Throwable* p = Spawn({0.0f, 1.0f, z}, c.stuck, Teams::Team1);
        ASSERT_NE(p, nullptr);
        p->IsGiveBurn = c.burn;
        p->burnDutation = 2.0f;
        p->IsGiveStun = c.stun;
        p->stunDutation = 1.5f;
        Fighter victim = MakeFighter(std::string("Victim ") + c.name, Teams::Team2, FAR_AWAY + glm::vec3(0, 0, z));
        Run(1);
        PutHipAt(victim, {0.1f, 1.0f, z});
        Run(1);
        EXPECT_FLOAT_EQ(victim.unit->Health(), 80.0f);
        EXPECT_EQ(victim.unit->IsBurning(), c.burn && !c.stuck);
        if (c.burn && !c.stuck) {
            EXPECT_NEAR(victim.unit->BurnTimeLeft(), 2.0f, 2.0f * STEP);
        }
        EXPECT_EQ(victim.unit->IsStunned(), c.stun);
        if (c.stun) {
            EXPECT_NEAR(victim.unit->StunTimeLeft(), 1.5f, 2.0f * STEP);
        }
    }
}

// Contacts the projectile ignores (no stick, no hit, no effect) beside ones it does not: any
// other untagged trigger stops a sticking projectile, and an ally's part that a passing one
// flies through still throws up the impact effect though nobody is hit.
TEST_F(ThrowTest, ChecksProjectilesAndReflectorsAreIgnoredWithoutAnEffect) {
    struct Case {
        const char* name;
        const char* entityName;
        const char* tag;
        bool trigger;
        bool stuck;
        bool effect;
    };
    const Case cases[] = {
        {"a trigger named Check", "Check", "Untagged", true, true, false},
        {"another trigger", "Zone", "Untagged", true, true, true},
        {"another projectile", "Other", "Projectiles", false, true, false},
        {"a reflector", "Shield", "Reflect", false, true, false},
        {"an ally's part, passing", "Friend", "Team1", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (engine::Entity* spark = world.FindEntity("Spark"); spark; spark = world.FindEntity("Spark")) {
            world.Destroy(spark);
            Run(1);
        }
        Throwable* p = Spawn({0.0f, 1.0f, 0.0f}, c.stuck, Teams::Team1);
        ASSERT_NE(p, nullptr);
        Fighter owner = MakeFighter(std::string("Owner ") + c.name, Teams::Team2, FAR_AWAY);
        owner.hip->GetEntity().GetComponent<engine::SphereCollider>()->SetEnabled(false);
        engine::Entity* thing = MakeProp(c.entityName, c.tag, c.trigger, &owner.hip->GetEntity());
        Run(1);
        // Parts move with their unit: the owner is carried so that the thing lies in the box.
        owner.root->SetWorldPosition(owner.root->WorldPosition() + glm::vec3(0.1f, 1.0f, 0.0f) -
                                     thing->WorldPosition());
        Run(1);
        // Only the untagged trigger that is no "Check" stops a sticking projectile.
        EXPECT_EQ(p->HasStuck(), c.stuck && c.effect);
        EXPECT_FLOAT_EQ(owner.unit->Health(), 100.0f);
        EXPECT_EQ(world.FindEntity("Spark") != nullptr, c.effect);
        world.Destroy(&p->GetEntity());
        world.Destroy(owner.root);
        Run(1);
    }
}

TEST_F(ThrowTest, ADirectlyDestroyedProjectileIsGoneAfterItsFirstUnit) {
    Throwable* p = Spawn({0.0f, 1.0f, 0.0f}, false, Teams::Team1);
    ASSERT_NE(p, nullptr);
    p->directDestroy = true;
    p->rb->SetVelocity({10.0f, 0.0f, 0.0f});
    Fighter first = MakeFighter("First", Teams::Team2, {2.0f, 1.0f, 0.0f});
    Fighter second = MakeFighter("Second", Teams::Team2, {4.0f, 1.0f, 0.0f});
    const engine::Ref<engine::Entity> projectile = &p->GetEntity();
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(first.unit->Health(), 80.0f);
    EXPECT_FLOAT_EQ(second.unit->Health(), 100.0f);
    EXPECT_FALSE(Alive(projectile));
}

// A flight that hits nothing ends at its life time; a copy switched off on the way (it stops
// counting) is still removed, a little after either lifetime could have ended.
TEST_F(ThrowTest, AProjectileThatHitsNothingIsGoneAfterItsLifeTimeEvenWhenSwitchedOff) {
    for (const bool switchedOff : {false, true}) {
        SCOPED_TRACE(switchedOff ? "switched off" : "flying");
        Throwable* p = Spawn({0.0f, 1.0f, switchedOff ? 5.0f : 0.0f});
        ASSERT_NE(p, nullptr);
        p->rb->SetVelocity({1.0f, 0.0f, 0.0f});
        const engine::Ref<engine::Entity> projectile = &p->GetEntity();
        if (switchedOff) p->GetEntity().SetActivated(false);
        RunSeconds(4.9f);
        EXPECT_TRUE(Alive(projectile));
        RunSeconds(0.2f);
        EXPECT_EQ(Alive(projectile), switchedOff);
        RunSeconds(2.0f);  // life 5 + hit 1 + a second
        EXPECT_FALSE(Alive(projectile));
    }
}

// --- the burst thrower ---

// The burst aims at the list's entries in order, half a metre above each hip, repeating the
// last entry when the list is shorter than the throws, delayThrow seconds apart.
TEST_F(ThrowTest, ABurstThrowsItsThrowsAtTheListedTargetsDelayThrowApart) {
    ListBattle battle;
    listBattle = &battle;
    game::Battlefield::SetFinder([]() -> game::Battlefield* { return listBattle; });
    struct Case {
        const char* name;
        std::vector<int> targets;   // indices into the enemies below
        std::vector<int> expected;  // the enemy each throw aims at
    };
    const Case cases[] = {
        {"one enemy, three throws", {0}, {0, 0, 0}},
        {"far then near", {1, 0}, {1, 0, 0}},
        {"no enemy", {}, {}},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 30.0f;
        Fighter owner = MakeFighter(std::string("Bowler ") + c.name, Teams::Team1, {0.0f, 0.0f, z});
        Fighter enemies[] = {MakeFighter(std::string("Near ") + c.name, Teams::Team2, {6.0f, 0.0f, z + 2.0f}),
                             MakeFighter(std::string("Far ") + c.name, Teams::Team2, {9.0f, 0.0f, z - 3.0f})};
        for (Fighter& enemy : enemies) enemy.hip->SetKinematic(true);  // stand still when hit
        battle.list.clear();
        for (int i : c.targets) battle.list.push_back(enemies[i].unit);
        auto* bowl = GiveLauncher<NotingBowl>(owner, {0.0f, 1.5f, z});
        bowl->throwTimes = 3;
        bowl->delayThrow = 0.3f;
        Run(1);
        bowl->CanSwing = true;
        bowl->Attack();
        RunSeconds(1.5f);
        ASSERT_EQ(bowl->launches.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& launch = bowl->launches[i];
            if (i > 0) {
                EXPECT_NEAR(launch.time - bowl->launches[i - 1].time, 0.3, STEP + 1e-4);
            }
            const glm::vec3 aim = enemies[c.expected[i]].hip->Position() + glm::vec3(0.0f, 0.5f, 0.0f);
            const glm::vec3 v = game::ThrowWeapon::CalculateVelocity(aim, launch.from, bowl->throwDuration, G);
            EXPECT_LT(glm::distance(launch.velocity, v), 1e-3f);
        }
        EXPECT_EQ(bowl->LastProjectile() != nullptr, !c.expected.empty());
    }
}

}  // namespace
