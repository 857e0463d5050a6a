// The weapon base and the melee weapon on bare fighters: a root with the unit controller and a
// floating hip ball, and a weapon with a trigger box held still in front of it. Enemy hips,
// shields and props are teleported into the box, so every contact is a real trigger event
// from the physics world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Random.h"
#include "engine/scene/TemplateRef.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/Teams.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponEffect.h"
#include "game/weapons/WeaponParent.h"
#include "support/TempContent.h"
#include "tests/game/weapons/BareFighter.h"

namespace {

using game::Movement;
using game::Teams;
using game::Weapon;

constexpr float STEP = engine::Time::FIXED_STEP;
const glm::vec3 FAR_AWAY(50.0f, 0.0f, 0.0f);

// A weapon whose action only notes the game time it ran at: shows the attack rhythm alone.
class NotingWeapon : public game::WeaponParent {
public:
    RAGTAG_COMPONENT(NotingWeapon)
    std::vector<double> actions;
    void OnStart() override { Initialize(); }
    void OnFrame() override { CountCooldown(GetWorld().time.deltaTime); }
    void WhenAttack() override { actions.push_back(GetWorld().time.time); }
};

using weapons_test::Fighter;

class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() { engine::AddPhysics(world); }

    // A content folder holding one effect template, "Spark" (a bare entity of that name).
    static engine::WorldConfig Config(const testing_support::TempFolder& folder) {
        folder.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        folder.Write("templates/Spark.json", R"({"root": {"name": "Spark"}})");
        engine::WorldConfig config;
        config.contentDir = folder.Path();
        return config;
    }

    Fighter MakeFighter(const std::string& name, Teams team, const glm::vec3& at, float health = 100.0f) {
        return weapons_test::MakeFighter(world, name, team, at, health);
    }

    // A weapon of `owner` at world `at`: a floating 1 kg body with a 0.6 m trigger box, an
    // audio source, the owner's weaponScript. Damage 20 a hit, no aiming point (no swing).
    // With `heldBy`, it hangs under gravity from that body by a stiff joint.
    template <class W = Weapon>
    W* GiveWeapon(Fighter& owner, const glm::vec3& at, bool withEffect = false, engine::Body* heldBy = nullptr) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Weapon", owner.root);
        e->SetWorldPosition(at);
        e->SetTag(owner.root->Tag());
        auto* body = e->AddComponent<engine::Body>();
        body->affectedByGravity = heldBy != nullptr;
        if (heldBy) {
            auto* joint = e->AddComponent<engine::DriveJoint>();
            joint->otherBody = heldBy;
            joint->twistDrive = joint->swingDrive = {1000.0f, 20.0f};
        }
        auto* trigger = e->AddComponent<engine::BoxCollider>();
        trigger->size = glm::vec3(0.6f);
        trigger->overlapOnly = true;
        e->AddComponent<engine::AudioSource>();
        if (withEffect) e->AddComponent<game::WeaponEffect>();
        W* weapon = e->AddComponent<W>();
        weapon->SetWeaponDamage(20.0f);
        owner.unit->weaponScript = weapon;
        return weapon;
    }

    void Run(int frames) { world.RunFrames(frames, STEP); }
    void RunSeconds(float seconds) { Run(int(std::lround(seconds / STEP))); }

    // Makes the weapon ready, asks it to attack and runs until its hit window is open.
    void OpenWindow(Weapon& weapon) {
        weapon.CanSwing = true;
        weapon.Attack();
        for (int i = 0; i < 5 && !weapon.HitWindowOpen(); ++i) Run(1);
        ASSERT_TRUE(weapon.HitWindowOpen());
    }

    // Moves a fighter so that its hip ball sits at `at` (inside a trigger box there, say).
    static void PutHipAt(Fighter& f, const glm::vec3& at) {
        f.root->SetWorldPosition(at - f.hip->GetEntity().LocalPosition());
    }

    testing_support::TempFolder content;
    engine::World world{Config(content)};
};

// --- the attack rhythm ---

TEST_F(WeaponTest, CooldownPausesWhileTheOwnerIsStunnedSoTheWeaponIsReadyThatMuchLater) {
    Fighter calm = MakeFighter("Calm", Teams::Team1, {0.0f, 0.0f, 0.0f});
    Fighter stunned = MakeFighter("Stunned", Teams::Team1, {0.0f, 0.0f, 5.0f});
    auto* calmWeapon = GiveWeapon<NotingWeapon>(calm, {1.0f, 0.0f, 0.0f});
    auto* stunnedWeapon = GiveWeapon<NotingWeapon>(stunned, {1.0f, 0.0f, 5.0f});
    Run(1);  // both start counting
    const double start = world.time.time;
    double calmReady = -1.0, stunnedReady = -1.0;
    for (int f = 0; f < int(6.0f / STEP) && stunnedReady < 0.0; ++f) {
        if (f == int(1.0f / STEP)) stunned.unit->SetStunDuration(1.0f);
        Run(1);
        if (calmReady < 0.0 && calmWeapon->CanSwing) calmReady = world.time.time - start;
        if (stunnedReady < 0.0 && stunnedWeapon->CanSwing) stunnedReady = world.time.time - start;
    }
    EXPECT_NEAR(calmReady, 3.0, 2.0 * STEP);
    EXPECT_NEAR(stunnedReady, 4.0, 2.0 * STEP);
}

TEST_F(WeaponTest, TwoAttackRequestsInOneFrameStartOneWindUp) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {0.0f, 0.0f, 0.0f});
    auto* weapon = GiveWeapon<NotingWeapon>(owner, {1.0f, 0.0f, 0.0f});
    weapon->CanAttackDirectly = true;
    weapon->MinimalDelay = 0.2f;
    weapon->MaximalDelay = 0.6f;
    Run(1);
    ASSERT_TRUE(weapon->CanSwing);
    weapon->Attack();
    EXPECT_FALSE(weapon->CanSwing);
    weapon->Attack();
    RunSeconds(2.0f);
    EXPECT_EQ(weapon->actions.size(), 1u);
}

TEST_F(WeaponTest, TheActionRunsBetweenTheShortestAndLongestWindUpAfterTheRequest) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {0.0f, 0.0f, 0.0f});
    auto* weapon = GiveWeapon<NotingWeapon>(owner, {1.0f, 0.0f, 0.0f});
    weapon->MinimalDelay = 0.2f;
    weapon->MaximalDelay = 0.6f;
    Run(1);
    std::vector<double> waits;
    for (int attack = 0; attack < 12; ++attack) {
        weapon->CanSwing = true;
        const double asked = world.time.time;
        weapon->Attack();
        RunSeconds(0.8f);
        ASSERT_EQ(weapon->actions.size(), size_t(attack + 1));
        const double waited = weapon->actions.back() - asked;
        EXPECT_GE(waited, 0.2 - 1e-6);
        EXPECT_LE(waited, 0.6 + STEP + 1e-6);
        waits.push_back(waited);
    }
    // Drawn afresh each time, not one fixed wait.
    EXPECT_GT(*std::max_element(waits.begin(), waits.end()) - *std::min_element(waits.begin(), waits.end()), 0.1);
}

TEST_F(WeaponTest, TheSwingPushesTheWeaponTowardItsAimingPointAndTheCooldownRestarts) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {0.0f, 0.0f, 0.0f});
    auto* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f});
    engine::Entity* aim = world.CreateEntity("Aim");
    aim->SetWorldPosition({1.0f, 1.2f, 1.6f});  // 2 m up and aside: direction (0, 0.6, 0.8)
    weapon->targetHit = aim;
    weapon->swordForce = 100.0f;
    Run(1);
    weapon->_currentCooldown = 2.5f;
    OpenWindow(*weapon);
    EXPECT_FLOAT_EQ(weapon->_currentCooldown, 0.0f);
    Run(1);  // the force acts over the next physics step: v = F / m · dt
    const glm::vec3 v = weapon->GetEntity().GetComponent<engine::Body>()->Velocity();
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    EXPECT_NEAR(v.y, 0.6f * 100.0f * STEP, 0.05f);
    EXPECT_NEAR(v.z, 0.8f * 100.0f * STEP, 0.05f);
}

// Death with and without detaching: the weapon hangs from a kinematic hip by its joint.
TEST_F(WeaponTest, AtTheOwnersDeathOnlyADetachingWeaponFallsFreeAndHeavy) {
    for (const bool detaches : {false, true}) {
        SCOPED_TRACE(detaches ? "detaches" : "stays");
        Fighter owner = MakeFighter(detaches ? "Loose" : "Firm", Teams::Team1, {0.0f, 1.5f, detaches ? 4.0f : 0.0f});
        owner.hip->SetKinematic(true);
        Weapon* weapon = GiveWeapon(owner, owner.root->WorldPosition() + glm::vec3(0.5f, 0.0f, 0.0f), false, owner.hip);
        auto* body = weapon->GetEntity().GetComponent<engine::Body>();
        body->SetMass(1.5f);
        auto* joint = weapon->GetEntity().GetComponent<engine::DriveJoint>();
        weapon->IsDetachWhenDead = detaches;
        RunSeconds(0.5f);
        const glm::vec3 held = weapon->GetEntity().WorldPosition();

        owner.unit->DealDamage(1000.0f);
        ASSERT_TRUE(owner.unit->isDead);
        EXPECT_EQ(joint->IsConnected(), !detaches);
        EXPECT_FLOAT_EQ(body->Mass(), detaches ? 3.0f : 1.5f);
        EXPECT_EQ(joint->twistDrive.spring, detaches ? 0.0f : 1000.0f);
        EXPECT_EQ(joint->swingDrive.spring, detaches ? 0.0f : 1000.0f);
        EXPECT_EQ(joint->moveX == engine::JointMotion::Free, detaches);
        RunSeconds(0.5f);
        const float fell = held.y - weapon->GetEntity().WorldPosition().y;
        if (detaches)
            EXPECT_GT(fell, 0.9f);  // about g t² / 2 = 1.2 m
        else
            EXPECT_LT(std::abs(fell), 0.05f);
    }
}

// --- the hit window ---

TEST_F(WeaponTest, TheHitWindowClosesAfterItsLengthWhenNothingIsStruck) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {0.0f, 0.0f, 0.0f});
    Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f});
    Run(1);
    OpenWindow(*weapon);
    const double opened = world.time.time;
    while (weapon->HitWindowOpen() && world.time.time - opened < 2.0) Run(1);
    EXPECT_NEAR(world.time.time - opened, Weapon::DEACTIVE_HIT_TIME, STEP + 1e-4);
    EXPECT_GE(weapon->HitWindowTime(), Weapon::DEACTIVE_HIT_TIME);
}

TEST_F(WeaponTest, AHitDamagesPushesPlaysASoundAndAnAngryOwnerHitsHarder) {
    for (const bool angry : {false, true}) {
        SCOPED_TRACE(angry ? "angry owner" : "calm owner");
        const float z = angry ? 10.0f : 0.0f;
        Fighter owner = MakeFighter(angry ? "Angry" : "Calm", Teams::Team1, {-1.0f, 0.0f, z});
        Fighter victim = MakeFighter(angry ? "VictimA" : "VictimC", Teams::Team2, FAR_AWAY + glm::vec3(0, 0, z));
        Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, z});
        weapon->knockbackForce = 10.0f;
        auto clip = std::make_shared<const engine::AudioClip>("hit", std::vector<int16_t>(2205, 1000), 1, 22050);
        weapon->audioClips = {clip};
        Run(1);
        if (angry) owner.unit->SetAngryDuration(10.0f);
        EXPECT_FLOAT_EQ(weapon->weaponDamage(), angry ? 22.0f : 20.0f);
        OpenWindow(*weapon);
        PutHipAt(victim, {1.2f, 0.0f, z});  // 0.2 m beyond the weapon along +X
        Run(1);                             // the hit
        EXPECT_FLOAT_EQ(victim.unit->Health(), angry ? 78.0f : 80.0f);
        EXPECT_FALSE(weapon->HitWindowOpen());
        const auto* audio = weapon->GetEntity().GetComponent<engine::AudioSource>();
        EXPECT_EQ(audio->clip, clip);
        EXPECT_TRUE(audio->IsPlaying());
        Run(1);  // the push (10 N on 1 kg for a step) acts on the next step, away from the weapon
        const glm::vec3 v = victim.hip->Velocity();
        EXPECT_NEAR(v.x, 10.0f * STEP, 0.02f);
        EXPECT_NEAR(v.y, 0.0f, 0.02f);
    }
}

// The spark of a hit appears where the weapon is, turned to face its owner's hip with the
// weapon's up as its up, and is gone a second later.
TEST_F(WeaponTest, AHitSparksAtTheWeaponFacingTheOwnerForASecond) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {-1.0f, 0.0f, 0.0f});
    Fighter victim = MakeFighter("Victim", Teams::Team2, FAR_AWAY);
    Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f});
    weapon->GetEntity().SetWorldRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    weapon->particleEffect = engine::TemplateRef("Spark");
    Run(1);
    OpenWindow(*weapon);
    EXPECT_EQ(world.FindEntity("Spark"), nullptr);
    PutHipAt(victim, {1.2f, 0.0f, 0.0f});
    Run(1);
    const engine::Entity* spark = world.FindEntity("Spark");
    ASSERT_NE(spark, nullptr);
    EXPECT_LT(glm::distance(spark->WorldPosition(), glm::vec3(1.0f, 0.0f, 0.0f)), 1e-4f);
    EXPECT_LT(glm::distance(spark->Forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1e-4f);
    // The weapon's up, tilted 30 degrees about X, is kept as far as it is across the facing.
    const glm::vec3 up = weapon->GetEntity().Up();
    EXPECT_GT(glm::dot(spark->Up(), up), 0.999f);
    RunSeconds(0.9f);
    EXPECT_NE(world.FindEntity("Spark"), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(world.FindEntity("Spark"), nullptr);
}

TEST_F(WeaponTest, OneSwingHitsOneUnitWhenTwoEnemyPartsEnterInTheSameStep) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {-1.0f, 0.0f, 0.0f});
    Fighter first = MakeFighter("First", Teams::Team2, FAR_AWAY);
    Fighter second = MakeFighter("Second", Teams::Team2, FAR_AWAY + glm::vec3(0.0f, 0.0f, 3.0f));
    Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f});
    Run(1);
    OpenWindow(*weapon);
    PutHipAt(first, {1.0f, 0.1f, 0.1f});
    PutHipAt(second, {1.0f, -0.1f, -0.1f});
    Run(1);
    const float lost = (100.0f - first.unit->Health()) + (100.0f - second.unit->Health());
    EXPECT_FLOAT_EQ(lost, 20.0f);
    // Staying inside through the rest of the window and after it hits nobody again.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ((100.0f - first.unit->Health()) + (100.0f - second.unit->Health()), 20.0f);
}

// What a swing passes through and what stops it, each followed by an enemy entering.
TEST_F(WeaponTest, OwnSideAndReflectorsAreSweptThroughWhileAPropThatEntersEndsTheSwing) {
    struct Case {
        const char* name;
        const char* tag;
        bool isUnitPart;       // a part of another unit (with a controller) or a bare prop
        bool insideFromStart;  // already in the box when the window opens
        bool windowStaysOpen;
    };
    const Case cases[] = {
        {"own-side part", "Team1", true, false, true},
        {"enemy shield", "Reflect", true, false, true},
        {"prop entering", "Untagged", false, false, false},
        {"prop already inside", "Untagged", false, true, true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        Fighter owner = MakeFighter(std::string("Owner ") + c.name, Teams::Team1, {-1.0f, 0.0f, z});
        Fighter enemy = MakeFighter(std::string("Enemy ") + c.name, Teams::Team2, FAR_AWAY + glm::vec3(0, 0, z));
        Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, z});
        engine::Entity* thing = nullptr;
        if (c.isUnitPart) {
            Fighter other = MakeFighter(std::string("Other ") + c.name,
                                        c.tag == std::string("Reflect") ? Teams::Team2 : Teams::Team1,
                                        FAR_AWAY + glm::vec3(0, 0, z + 3.0f));
            other.hip->GetEntity().SetTag(c.tag);
            thing = other.root;
        } else {
            thing = world.CreateEntity("Crate");
            thing->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
            thing->SetWorldPosition(FAR_AWAY + glm::vec3(0, 0, z + 3.0f));
        }
        const glm::vec3 inBox(1.2f, 0.2f, z + 0.2f);
        if (c.insideFromStart) thing->SetWorldPosition(inBox);
        Run(2);
        OpenWindow(*weapon);
        if (!c.insideFromStart) {
            if (c.isUnitPart)
                thing->SetWorldPosition(inBox - thing->Children()[0]->LocalPosition());
            else
                thing->SetWorldPosition(inBox);
        }
        Run(2);
        EXPECT_EQ(weapon->HitWindowOpen(), c.windowStaysOpen);
        PutHipAt(enemy, {0.8f, -0.2f, z - 0.2f});
        Run(2);
        EXPECT_FLOAT_EQ(enemy.unit->Health(), c.windowStaysOpen ? 80.0f : 100.0f);
    }
}

TEST_F(WeaponTest, AReflectingVictimSendsItsReflectDamageBackAndKillsAWeakAttacker) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {-1.0f, 0.0f, 0.0f}, 25.0f);
    Fighter victim = MakeFighter("Victim", Teams::Team2, FAR_AWAY);
    victim.unit->canReflect = true;
    ASSERT_FLOAT_EQ(victim.unit->reflectDamage, 30.0f);
    Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f});
    Run(1);
    OpenWindow(*weapon);
    PutHipAt(victim, {1.1f, 0.0f, 0.0f});
    Run(1);
    EXPECT_FLOAT_EQ(victim.unit->Health(), 80.0f);
    EXPECT_FLOAT_EQ(owner.unit->Health(), -5.0f);
    EXPECT_TRUE(owner.unit->isDead);
}

TEST_F(WeaponTest, ABurningWeaponAddsItsBurnOnEveryHit) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {-1.0f, 0.0f, 0.0f});
    Fighter victim = MakeFighter("Victim", Teams::Team2, FAR_AWAY);
    Weapon* weapon = GiveWeapon(owner, {1.0f, 0.0f, 0.0f}, true);
    auto* effect = weapon->GetEntity().GetComponent<game::WeaponEffect>();
    effect->IsBurn = true;
    Run(1);
    for (int hit = 1; hit <= 2; ++hit) {
        PutHipAt(victim, FAR_AWAY);
        Run(2);
        OpenWindow(*weapon);
        PutHipAt(victim, {1.1f, 0.0f, 0.0f});
        Run(1);
        EXPECT_FLOAT_EQ(victim.unit->Health(), 100.0f - 20.0f * float(hit));
        EXPECT_TRUE(victim.unit->IsBurning());
        // Two seconds a hit, less the frames the burn has already run.
        EXPECT_LE(victim.unit->BurnTimeLeft(), 2.0f * float(hit));
        EXPECT_GT(victim.unit->BurnTimeLeft(), 2.0f * float(hit) - 8.0f * STEP);
    }
}

// The stun roll against the world's generator, replayed from the same seed: a roll stuns
// only when strictly below the chance, and every stun adds its seconds to what is left.
TEST_F(WeaponTest, TheStunRollMustFallStrictlyBelowTheChance) {
    Fighter victim = MakeFighter("Victim", Teams::Team2, FAR_AWAY);
    engine::Entity* holder = world.CreateEntity("Holder");
    auto* effect = holder->AddComponent<game::WeaponEffect>();
    effect->IsStun = true;
    effect->stunDuration = 1.5f;
    Run(1);

    struct Case {
        const char* name;
        float chanceOffset;  // added to the roll the hit will draw (NaN: use `chance`)
        float chance;
        bool stuns;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {"chance equal to the roll", 0.0f, 0.0f, false},
        {"chance just above the roll", 1e-6f, 0.0f, true},
        {"chance 0", nan, 0.0f, false},
        {"chance 1", nan, 1.0f, true},
    };
    uint64_t seed = 7;
    float expectedStun = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.random.Seed(++seed);
        engine::Random replay(seed);
        const float roll = replay.Value();
        effect->stunChange = std::isnan(c.chanceOffset) ? c.chance : roll + c.chanceOffset;
        effect->ApplyEffect(*victim.unit);
        if (c.stuns) expectedStun += 1.5f;
        EXPECT_FLOAT_EQ(victim.unit->StunTimeLeft(), expectedStun);
        EXPECT_EQ(victim.unit->IsStunned(), expectedStun > 0.0f);
    }
    ASSERT_FLOAT_EQ(expectedStun, 3.0f);  // two stuns on top of each other

    // Over many hits with chance 0.2, the stuns are exactly the rolls below 0.2.
    world.random.Seed(99);
    engine::Random replay(99);
    effect->stunChange = 0.2f;
    int stuns = 0, expected = 0;
    for (int hit = 0; hit < 500; ++hit) {
        expected += replay.Value() < 0.2f ? 1 : 0;
        const float before = victim.unit->StunTimeLeft();
        effect->ApplyEffect(*victim.unit);
        stuns += victim.unit->StunTimeLeft() > before ? 1 : 0;
    }
    EXPECT_EQ(stuns, expected);
    EXPECT_GT(expected, 70);  // about one in five
    EXPECT_LT(expected, 130);
}

}  // namespace
