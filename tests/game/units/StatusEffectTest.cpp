// Health, damage, the timed status effects, death and the corpse's despawn of the unit
// controller on hand-built units, with frames of 1/16 s so that every timer lands exactly.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/Entity.h"
#include "tests/game/units/HandBuiltUnits.h"

namespace units_test {
namespace {

using game::Movement;

constexpr int PER_SECOND = 16;  // frames of 1/16 s

class Health : public HandBuiltUnits {};

// A hit pushes the hip only while the unit is on the ground (within 2 m, not rising), but
// hurts either way; a corpse takes neither.
TEST_F(Health, AHitPushesOnlyAGroundedUnitAndAlwaysHurts) {
    const struct {
        const char* name;
        float height;
        float health;
        bool deadBefore;
        bool pushed;
        float healthAfter;
        bool dead;
    } cases[] = {
        {"grounded", 1.0f, 100.0f, false, true, 70.0f, false},
        {"airborne", 2.5f, 100.0f, false, false, 70.0f, false},
        {"airborne at 5 health", 2.5f, 5.0f, false, false, -25.0f, true},
        {"grounded at 5 health", 1.0f, 5.0f, false, true, -25.0f, true},
        {"already dead", 1.0f, 0.0f, true, false, 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Movement* unit = Fighter(c.name, {0.0f, c.height, 0.0f}, c.health);
        unit->currentTarget = unit;
        int deaths = 0;
        const engine::Subscription held = unit->OnUnitDead.Subscribe([&] { ++deaths; });
        if (c.deadBefore) {
            unit->SetHealth(0.0f);
            unit->CheckDeath();
            ASSERT_TRUE(unit->isDead);
            deaths = 0;
        }
        unit->TakeDamage(30.0f, {50.0f, 0.0f, 0.0f});
        const float mass = unit->hip->Mass();  // a unit the blow kills is light already
        EXPECT_FLOAT_EQ(unit->Health(), c.healthAfter);
        EXPECT_EQ(unit->isDead, c.dead);
        EXPECT_EQ(deaths, c.dead && !c.deadBefore ? 1 : 0);
        world.RunFrame(engine::Time::FIXED_STEP);  // the push acts over the coming step
        const float expectedVx = c.pushed ? 50.0f / mass * engine::Time::FIXED_STEP : 0.0f;
        EXPECT_NEAR(unit->hip->Velocity().x, expectedVx, 1e-4f);
    }
}

// Anger makes a unit take 1.4 times and deal 1.1 times; a reflected blow returns a fixed
// amount that the attacker takes through its own anger.
TEST_F(Health, AngerScalesDamageBothWaysAndReflectionReturnsAFixedBlow) {
    const struct {
        bool attackerAngry, victimAngry;
        float dealt, taken;
    } cases[] = {
        {false, false, 50.0f, 50.0f},
        {true, false, 55.0f, 55.0f},
        {false, true, 50.0f, 70.0f},
        {true, true, 55.0f, 77.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "attacker " << (c.attackerAngry ? "angry" : "calm") << ", victim "
                                          << (c.victimAngry ? "angry" : "calm"));
        Movement* attacker = Fighter("Attacker", {0, 1, 0});
        Movement* victim = Fighter("Victim", {2, 1, 0});
        WeaponOf(*attacker).SetWeaponDamage(50.0f);
        if (c.attackerAngry) attacker->SetAngryDuration(2.0f);
        if (c.victimAngry) victim->SetAngryDuration(2.0f);
        const float dealt = WeaponOf(*attacker).weaponDamage();
        EXPECT_FLOAT_EQ(dealt, c.dealt);
        EXPECT_FLOAT_EQ(WeaponOf(*attacker).StoredDamage(), 50.0f) << "the stored damage keeps no factor";
        victim->DealDamage(dealt);
        EXPECT_FLOAT_EQ(victim->Health(), 100.0f - c.taken);

        victim->canReflect = true;
        const float back = victim->GetReflectDamage(attacker->hip->Position());
        EXPECT_FLOAT_EQ(back, 30.0f);
        attacker->DealDamage(back);
        EXPECT_FLOAT_EQ(attacker->Health(), 100.0f - (c.attackerAngry ? 42.0f : 30.0f));
    }
    // The angry unit at 100 health hit by 50 drops to 30.
    Movement* angry = Fighter("Angry", {0, 1, 5});
    angry->SetAngryDuration(1.0f);
    angry->DealDamage(50.0f);
    EXPECT_FLOAT_EQ(angry->Health(), 30.0f);
    // Negative damage heals past full health; damage in standby cannot kill.
    angry->DealDamage(-100.0f);
    EXPECT_FLOAT_EQ(angry->Health(), 170.0f);
    Movement* placed = Unit("Placed", {0, 1, 8});
    placed->DealDamage(150.0f);
    EXPECT_FLOAT_EQ(placed->Health(), -50.0f);
    EXPECT_FALSE(placed->isDead);
}

// The reflect effect appears where the reflected blow landed, turned to look at the reflector.
TEST_F(Health, AReflectedBlowShowsItsEffectWhereItLandedFacingTheReflector) {
    content.Write("templates/Effects/Reflect.json", R"({"root": {"name": "Reflect", "tag": "ReflectEffect"}})");
    Movement* unit = Fighter("Reflector", {0, 1, 0});
    unit->reflectEffect = engine::TemplateRef("Effects/Reflect");
    const glm::vec3 landed{3.0f, 1.5f, 4.0f};
    EXPECT_FLOAT_EQ(unit->GetReflectDamage(landed), 30.0f);
    const std::vector<engine::Entity*> effects = world.FindWithTag("ReflectEffect");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_NEAR(glm::length(effects[0]->WorldPosition() - landed), 0.0f, 1e-5f);
    const glm::vec3 toReflector = glm::normalize(unit->hip->Position() - landed);
    EXPECT_GT(glm::dot(effects[0]->Forward(), toReflector), 0.999f);
    EXPECT_GT(effects[0]->Up().y, 0.0f) << "upright, as the unit is";
}

// Each timed effect stays on through the frame that brings its time to zero and ends on the
// next; a second dose adds up (a root only up to 3 s).
TEST_F(Health, TimedEffectsAddUpAndEndOnTheFirstFrameWithNoTimeLeft) {
    struct Effect {
        const char* name;
        float dose;
        float total;  // after two doses
        std::function<void(Movement&, float)> apply;
        std::function<bool(const Movement&)> on;
    };
    const Effect effects[] = {
        {"root", 2.0f, 3.0f, [](Movement& u, float d) { u.SetRootDuration(d); },
         [](const Movement& u) { return u.IsRooted(); }},
        {"stun", 1.0f, 2.0f, [](Movement& u, float d) { u.SetStunDuration(d); },
         [](const Movement& u) { return u.IsStunned(); }},
        {"anger", 1.0f, 2.0f, [](Movement& u, float d) { u.SetAngryDuration(d); },
         [](const Movement& u) { return u.IsAngry(); }},
        {"burn", 1.5f, 3.0f, [](Movement& u, float d) { u.SetBurnDuration(d); },
         [](const Movement& u) { return u.IsBurning(); }},
        {"poison", 1.5f, 3.0f, [](Movement& u, float d) { u.SetPoison(d); },
         [](const Movement& u) { return u.IsPoisoned(); }},
    };
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.name);
        Movement* unit = Fighter(e.name, {0, 1, 0}, 1000.0f);
        e.apply(*unit, e.dose);
        e.apply(*unit, e.dose);
        const int lastFrameOn = int(e.total * PER_SECOND);
        for (int f = 1; f <= lastFrameOn; ++f) {
            world.RunFrame(FRAME);
            ASSERT_TRUE(e.on(*unit)) << "frame " << f;
        }
        world.RunFrame(FRAME);
        EXPECT_FALSE(e.on(*unit));
    }
}

// A unit in standby keeps its effects as they are: no timer runs and no tick hurts it.
TEST_F(Health, InStandbyTheEffectsAreFrozenNotLost) {
    Movement* unit = Unit("Placed", {0, 1, 0});
    unit->SetStunDuration(1.0f);
    unit->SetPoison(2.0f);
    Frames(3 * PER_SECOND);
    EXPECT_TRUE(unit->IsStunned());
    EXPECT_FLOAT_EQ(unit->StunTimeLeft(), 1.0f);
    EXPECT_FLOAT_EQ(unit->PoisonTimeLeft(), 2.0f);
    EXPECT_FLOAT_EQ(unit->Health(), 100.0f);
    unit->SetUp();
    Frames(PER_SECOND);
    EXPECT_FLOAT_EQ(unit->StunTimeLeft(), 0.0f);
    EXPECT_FLOAT_EQ(unit->Health(), 90.0f);
}

TEST_F(Health, ARootHoldsTheHipWhereItIsUntilItEnds) {
    weight = {0.0f, 0.0f, 40.0f};  // a steady push along +Z
    Movement* unit = Fighter("Rooted", {0, 1, 0});
    unit->SetRootDuration(2.0f);
    unit->SetRootDuration(2.0f);
    EXPECT_FLOAT_EQ(unit->RootTimeLeft(), 3.0f);
    world.RunFrame(FRAME);
    const glm::vec3 held = unit->hip->Position();
    for (int f = 1; f < 3 * PER_SECOND; ++f) world.RunFrame(FRAME);
    EXPECT_NEAR(glm::length(unit->hip->Position() - held), 0.0f, 1e-4f);
    EXPECT_TRUE(unit->hip->lockPositionX && unit->hip->lockPositionY && unit->hip->lockPositionZ);
    Frames(2);
    EXPECT_FALSE(unit->IsRooted());
    EXPECT_FALSE(unit->hip->lockPositionX || unit->hip->lockPositionY || unit->hip->lockPositionZ);
    Frames(PER_SECOND);
    EXPECT_GT(unit->hip->Position().z, held.z + 0.5f) << "the push moves it again";
}

TEST_F(Health, AStunOfNoTimeIsIgnoredAndEveryStunIsAnnounced) {
    Movement* unit = Fighter("Unit", {0, 1, 0});
    int announced = 0;
    const engine::Subscription held = unit->OnUnitStunned.Subscribe([&] { ++announced; });
    for (const float nothing : {0.0f, -1.0f}) {
        unit->SetStunDuration(nothing);
        unit->SetBurnDuration(nothing);
    }
    EXPECT_FALSE(unit->IsStunned());
    EXPECT_FALSE(unit->IsBurning());
    EXPECT_EQ(announced, 0);
    EXPECT_FLOAT_EQ(unit->StunTimeLeft(), 0.0f);
    unit->SetStunDuration(1.0f);
    unit->SetStunDuration(1.0f);
    EXPECT_TRUE(unit->IsStunned());
    EXPECT_EQ(announced, 2);
    EXPECT_FLOAT_EQ(unit->StunTimeLeft(), 2.0f);
}

// Poison of 3 s on a fresh unit: 10 damage on each frame that completes a second, the poison
// look in body slot 0 throughout, the team look back in slots 0-2 on the frame that finds
// no time left; the pants and shirt slots are never touched.
TEST_F(Health, PoisonTicksEverySecondAndEndsWithTheTeamColourBack) {
    for (const game::Teams team : {game::Teams::Team1, game::Teams::Team2}) {
        SCOPED_TRACE(game::TeamTag(team));
        Movement* unit = Fighter("Poisoned", {0, 1, 0});
        unit->currTeam = team;
        unit->ChangeColour();
        const engine::render::Material& look = team == game::Teams::Team1 ? BLUE : RED;
        unit->SetPoison(3.0f);
        EXPECT_EQ(Slot(*unit, 0), POISON);
        for (int f = 1; f <= 3 * PER_SECOND; ++f) {
            world.RunFrame(FRAME);
            SCOPED_TRACE(::testing::Message() << "frame " << f);
            ASSERT_FLOAT_EQ(unit->Health(), 100.0f - 10.0f * float(f / PER_SECOND));
            ASSERT_TRUE(unit->IsPoisoned());
            ASSERT_EQ(Slot(*unit, 0), POISON);
        }
        world.RunFrame(FRAME);
        EXPECT_FALSE(unit->IsPoisoned());
        EXPECT_FLOAT_EQ(unit->Health(), 70.0f);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Slot(*unit, slot), look) << "slot " << slot;
        EXPECT_EQ(Slot(*unit, 3), PANTS);
        EXPECT_EQ(Slot(*unit, 4), SHIRT);
    }
}

// A burn ticks like poison; its tick clock is not reset when it ends, so the next burn
// ticks after the rest of the second the last one left.
TEST_F(Health, BurnTicksEverySecondAndItsClockCarriesOverToTheNextBurn) {
    Movement* unit = Fighter("Burning", {0, 1, 0});
    unit->SetBurnDuration(2.5f);
    Frames(PER_SECOND - 1);
    EXPECT_FLOAT_EQ(unit->Health(), 100.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(unit->Health(), 90.0f);
    Frames(PER_SECOND);
    EXPECT_FLOAT_EQ(unit->Health(), 80.0f);
    Frames(PER_SECOND / 2 + 1);  // 2.5 s used up, then the frame that ends it
    EXPECT_FALSE(unit->IsBurning());
    EXPECT_FLOAT_EQ(unit->Health(), 80.0f);

    unit->SetBurnDuration(1.0f);  // half a second already counted
    Frames(PER_SECOND / 2 - 1);
    EXPECT_FLOAT_EQ(unit->Health(), 80.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(unit->Health(), 70.0f);
}

// The poison tick that kills still lets the root, anger, stun and burn of that frame run (the
// burn tick hurts the corpse without a second death); from the next frame nothing runs.
TEST_F(Health, AUnitKilledByPoisonStillRunsTheOtherEffectsOfThatFrame) {
    Movement* unit = Fighter("Doomed", {0, 1, 0}, 10.0f);
    int deaths = 0;
    const engine::Subscription held = unit->OnUnitDead.Subscribe([&] { ++deaths; });
    unit->SetPoison(2.0f);
    unit->SetBurnDuration(2.0f);
    unit->SetRootDuration(2.0f);
    unit->SetAngryDuration(2.0f);
    unit->SetStunDuration(2.0f);
    Frames(PER_SECOND);
    ASSERT_TRUE(unit->isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(unit->Health(), -10.0f) << "poison and burn both ticked";
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame == 0 ? "the frame of death" : "frames after");
        EXPECT_FLOAT_EQ(unit->StunTimeLeft(), 1.0f);
        EXPECT_FLOAT_EQ(unit->RootTimeLeft(), 1.0f);
        EXPECT_FLOAT_EQ(unit->BurnTimeLeft(), 1.0f);
        EXPECT_FLOAT_EQ(unit->PoisonTimeLeft(), 1.0f);
        EXPECT_TRUE(unit->IsAngry());
        Frames(2 * PER_SECOND);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(unit->Health(), -10.0f);
}

TEST_F(Health, DeathGoesLimpLightAndSlowAndShowsTheDeadEyes) {
    weight = {0.0f, -5.0f, 0.0f};
    Movement* unit = Fighter("Dying", {0, 1, 0});
    engine::Entity* eyes = world.CreateEntity("DeadEyes", &unit->GetEntity());
    eyes->SetActivated(false);
    unit->deadEyes = eyes;
    unit->hipJoint->twistDrive = {800.0f, 30.0f};
    unit->hipJoint->swingDrive = {800.0f, 30.0f};
    unit->hip->SetVelocity({4.0f, 0.0f, 0.0f});
    unit->DealDamage(100.0f);
    ASSERT_TRUE(unit->isDead);
    EXPECT_TRUE(eyes->IsActivated());
    EXPECT_FLOAT_EQ(unit->hipJoint->twistDrive.spring, 0.0f);
    EXPECT_FLOAT_EQ(unit->hipJoint->swingDrive.spring, 0.0f);
    EXPECT_FLOAT_EQ(unit->hipJoint->twistDrive.damper, 30.0f) << "only the springs let go";
    EXPECT_FLOAT_EQ(unit->hip->Mass(), 0.6f);
    EXPECT_NEAR(unit->hip->Velocity().x, 0.6f, 1e-5f);
    EXPECT_FALSE(unit->hip->GetEntity().GetComponent<engine::SteadyForce>()->IsEnabled());
    EXPECT_FALSE(unit->IsAlive());
}

// A corpse lies 4 s, then its bodies turn kinematic and it sinks to -3 over 2 s and is
// switched off. While its hip is 2 m up or more the 4 s start again.
TEST_F(Health, ACorpseSinksFourSecondsAfterItSettlesAndIsThenSwitchedOff) {
    for (const bool heldHigh : {false, true}) {
        SCOPED_TRACE(heldHigh ? "held above 2 m first" : "on the ground");
        Movement* unit = Fighter("Corpse", {0.0f, heldHigh ? 2.5f : 1.0f, 0.0f});
        engine::Entity& root = unit->GetEntity();
        unit->DealDamage(200.0f);
        ASSERT_TRUE(unit->isDead);
        if (heldHigh) {
            for (int check = 0; check < 3; ++check) {
                unit->hip->SetVelocity({0.0f, 0.0f, 2.0f});
                Frames(4 * PER_SECOND);
                EXPECT_FALSE(unit->IsDespawning());
                EXPECT_FALSE(unit->hip->IsKinematic());
                EXPECT_NEAR(unit->hip->Velocity().z, 0.5f, 1e-5f) << "slowed to a quarter at each check";
            }
            unit->hip->Teleport({0.0f, 1.0f, 0.0f}, unit->hip->Rotation());
            unit->hip->SetVelocity(glm::vec3(0.0f));
        }
        Frames(4 * PER_SECOND - 1);
        EXPECT_FALSE(unit->IsDespawning());
        Frames(1);
        EXPECT_TRUE(unit->IsDespawning());
        for (const auto& body : unit->AllBodies()) EXPECT_TRUE(body->IsKinematic());
        Frames(PER_SECOND);
        EXPECT_TRUE(root.IsActivated()) << "still sinking";
        EXPECT_LT(root.WorldPosition().y, 0.0f);
        EXPECT_GT(root.WorldPosition().y, Movement::DESPAWN_TARGET_Y);
        Frames(PER_SECOND + 1);
        EXPECT_FALSE(root.IsActivated());
        EXPECT_FLOAT_EQ(root.WorldPosition().y, Movement::DESPAWN_TARGET_Y);
    }
}

}  // namespace
}  // namespace units_test
