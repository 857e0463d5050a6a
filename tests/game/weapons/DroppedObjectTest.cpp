// Dropped objects, speed fields and the ability that drops an object on a target's head, on
// bare units of floating limb balls. Touches are real contacts of the physics world: objects
// are teleported onto limbs and away again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Entity.h"
#include "engine/scene/TemplateRef.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/TweenSystem.h"
#include "game/units/Movement.h"
#include "game/weapons/DroppableObject.h"
#include "game/weapons/SpawnObjectUnit.h"
#include "game/weapons/SpeedEffect.h"
#include "tests/game/weapons/ArenaBits.h"

namespace {

using game::DroppableObject;
using game::Movement;
using game::SpeedEffect;
using game::Teams;
using weapons_test::Fighter;
using weapons_test::STEP;

const glm::vec3 PARKED(0.0f, 0.0f, -40.0f);  // where a dropped object waits between touches

class DroppedObjectTest : public weapons_test::ArenaBits {
protected:
    DroppedObjectTest() { engine::Tweens(world); }

    // A floating 0.3 m rock with a body that deals 15 a touch, an impact sound and the "Dust" visual.
    DroppableObject* MakeRock(const glm::vec3& at = PARKED) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Rock");
        e->SetWorldPosition(at);
        auto* body = e->AddComponent<engine::Body>();
        body->affectedByGravity = false;
        e->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        auto* audio = e->AddComponent<engine::AudioSource>();
        audio->clip = std::make_shared<const engine::AudioClip>("thud", std::vector<int16_t>(2205, 1000), 1, 22050);
        auto* rock = e->AddComponent<DroppableObject>();
        rock->weaponDamage = 15.0f;
        rock->particleEffect = engine::TemplateRef("Dust");
        rock->destroyEffectDuration = 0.5f;
        return rock;
    }

    // A 4 x 1 x 4 m field trigger at `at` (laid on the ground when it starts) with a visual.
    SpeedEffect* MakeField(const glm::vec3& at, float speed, float damage, bool increase) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Field");
        e->SetWorldPosition(at);
        auto* trigger = e->AddComponent<engine::BoxCollider>();
        trigger->size = {4.0f, 1.0f, 4.0f};
        trigger->overlapOnly = true;
        auto* visual = e->AddComponent<engine::render::ParticleSystem>();
        visual->playOnEnable = false;
        auto* field = e->AddComponent<SpeedEffect>();
        field->speed = speed;
        field->weaponDamage = damage;
        field->increaseSpeed = increase;
        field->destroyEffectDuration = 7.0f;
        return field;
    }

    // Teleports the object onto the fighter's hip ball, lets it touch, and takes it away again.
    void Bounce(DroppableObject& object, const Fighter& f) {
        engine::Ref<engine::Entity> alive(&object.GetEntity());
        auto* body = object.GetEntity().GetComponent<engine::Body>();
        body->Teleport(f.limbs[0]->Position() + glm::vec3(0.0f, 0.4f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        Frames(2);
        if (!alive.Get()) return;  // destroyed by its touch
        body->Teleport(PARKED, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetVelocity(glm::vec3(0.0f));
        Frames(2);
    }

    int DustCount() const { return int(world.FindWithTag("Dust").size()); }
};

// A rock bouncing twice on one unit hurts it once; touching three units, of both sides, it
// hurts each once.
TEST_F(DroppedObjectTest, EveryUnitOfEitherSideIsHurtOnceByOneObject) {
    Fighter first = MakeFighter("First", Teams::Team1, {0.0f, 0.0f, 0.0f});
    Fighter second = MakeFighter("Second", Teams::Team2, {0.0f, 0.0f, 5.0f});
    Fighter third = MakeFighter("Third", Teams::Team1, {0.0f, 0.0f, 10.0f});
    DroppableObject* rock = MakeRock();
    rock->effectHitUnit = false;
    Frames(1);
    Bounce(*rock, first);
    EXPECT_FLOAT_EQ(first.unit->Health(), 85.0f);
    Bounce(*rock, first);
    EXPECT_FLOAT_EQ(first.unit->Health(), 85.0f);
    Bounce(*rock, second);
    Bounce(*rock, third);
    Bounce(*rock, second);
    EXPECT_FLOAT_EQ(second.unit->Health(), 85.0f);
    EXPECT_FLOAT_EQ(third.unit->Health(), 85.0f);
    EXPECT_EQ(rock->UnitsHit().size(), 3u);
}

// With both visual flags the ground touch shows the visual and the unit touch after it does
// not show a second; the visual gets the rock's damage and lifetime, the sound plays.
TEST_F(DroppedObjectTest, TheImpactVisualShowsOnceWithBothFlags) {
    Fighter unit = MakeFighter("Unit", Teams::Team2, {0.0f, 0.0f, 0.0f});
    engine::Entity* ground = world.CreateEntity("Ground");
    ground->SetWorldPosition({0.0f, 0.0f, 10.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {2.0f, 0.2f, 2.0f};
    DroppableObject* rock = MakeRock({0.0f, 0.3f, 10.0f});  // lying on the ground's top
    rock->effectHitGround = true;
    rock->effectHitUnit = true;
    Frames(2);
    ASSERT_EQ(DustCount(), 1);
    EXPECT_TRUE(rock->PlayedEffect());
    engine::Entity* dust = world.FindWithTag("Dust").front();
    EXPECT_LT(std::abs(dust->WorldPosition().y - 0.1f), 0.05f);           // at the touch, on the ground's top
    EXPECT_GT(glm::dot(dust->Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.99f);  // up along the touch's normal
    auto* copied = dust->GetComponent<DroppableObject>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->weaponDamage, 15.0f);
    EXPECT_FLOAT_EQ(copied->destroyEffectDuration, 0.5f);
    EXPECT_TRUE(rock->GetEntity().GetComponent<engine::AudioSource>()->IsPlaying());

    Bounce(*rock, unit);
    EXPECT_FLOAT_EQ(unit.unit->Health(), 85.0f);
    EXPECT_LE(DustCount(), 1);
    RunSeconds(0.6f);
    EXPECT_EQ(DustCount(), 0);  // gone after its lifetime, and no second one came
}

// Touches that count for nobody: a part named "Check", or tagged "Projectiles", "Untagged" or
// "Reflect", even on a unit. With destroyDirect the object is destroyed by them all the same.
TEST_F(DroppedObjectTest, FilteredTouchesAffectNobodyButStillDestroyADirectObject) {
    struct Case {
        const char* what;
        const char* name;
        const char* tag;
        bool affects;
    };
    const Case cases[] = {
        {"a sensor", "Check", "Team2", false},   {"a projectile", "Hip", "Projectiles", false},
        {"a prop", "Hip", "Untagged", false},    {"a shield", "Hip", "Reflect", false},
        {"an enemy limb", "Hip", "Team2", true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        z += 10.0f;
        Fighter unit = MakeFighter("Unit", Teams::Team2, {0.0f, 0.0f, z});
        unit.limbs[0]->GetEntity().SetName(c.name);
        unit.limbs[0]->GetEntity().SetTag(c.tag);
        DroppableObject* rock = MakeRock();
        rock->destroyDirect = true;
        engine::Ref<engine::Entity> alive(&rock->GetEntity());
        Frames(1);
        Bounce(*rock, unit);
        EXPECT_EQ(alive.Get(), nullptr);
        EXPECT_FLOAT_EQ(unit.unit->Health(), c.affects ? 85.0f : 100.0f);
        EXPECT_EQ(DustCount() > 0, c.affects);
        Frames(40);  // the dust goes
    }
}

// Stun and burn come on top of the effect when the object gives them.
TEST_F(DroppedObjectTest, AnObjectThatStunsAndBurnsDoesBoth) {
    Fighter unit = MakeFighter("Unit", Teams::Team1, {0.0f, 0.0f, 0.0f});
    DroppableObject* rock = MakeRock();
    rock->IsGiveStun = true;
    rock->stunDutation = 1.5f;
    rock->IsGiveBurn = true;
    rock->burnDutation = 3.0f;
    Frames(1);
    Bounce(*rock, unit);
    EXPECT_TRUE(unit.unit->IsStunned());
    EXPECT_TRUE(unit.unit->IsBurning());
    EXPECT_NEAR(unit.unit->StunTimeLeft(), 1.5f, 6.0f * STEP);
    EXPECT_NEAR(unit.unit->BurnTimeLeft(), 3.0f, 6.0f * STEP);
    EXPECT_FLOAT_EQ(unit.unit->Health(), 85.0f);
}

// A field changes a unit's speed by its amount on entry (within the units' limits) and gives
// back the type's speed on exit, whatever changed it meanwhile; entering again changes nothing
// but leaving restores again.
TEST_F(DroppedObjectTest, ASpeedFieldChangesSpeedOnEntryAndRestoresTheTypesSpeedOnExit) {
    struct Case {
        const char* name;
        float speed, damage;
        bool increase;
        float inside;       // the unit's speed in the field (its type walks at 30)
        float damageAfter;  // the field's weaponDamage once it has acted
    };
    const Case cases[] = {
        {"slow by its damage", 0.0f, 5.0f, false, 25.0f, 5.0f},
        {"slow by its speed", 8.0f, 5.0f, false, 22.0f, 8.0f},
        {"slow down to the least", 20.0f, 0.0f, false, Movement::MINIMUM_SPEED, 20.0f},
        {"speed up", 8.0f, 0.0f, true, 38.0f, 8.0f},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 10.0f;
        Fighter unit = MakeFighter("Walker", Teams::Team1, {20.0f, 0.0f, z}, 100.0f, 0, MakeRecord());
        SpeedEffect* field = MakeField({0.0f, 3.0f, z}, c.speed, c.damage, c.increase);
        Frames(1);
        ASSERT_FLOAT_EQ(unit.unit->MoveSpeed(), 30.0f);
        EXPECT_FLOAT_EQ(field->GetEntity().WorldPosition().y, 0.0f);  // laid on the ground
        auto* visual = field->GetEntity().GetComponent<engine::render::ParticleSystem>();
        EXPECT_TRUE(visual->IsEmitting());
        EXPECT_FLOAT_EQ(visual->duration, 7.0f);

        PutHipAt(unit, {0.0f, 0.0f, z});
        Frames(2);
        EXPECT_FLOAT_EQ(unit.unit->MoveSpeed(), c.inside);
        EXPECT_FLOAT_EQ(field->weaponDamage, c.damageAfter);
        unit.unit->SetMoveSpeed(45.0f);  // something else changes it meanwhile
        PutHipAt(unit, {20.0f, 0.0f, z});
        Frames(2);
        EXPECT_FLOAT_EQ(unit.unit->MoveSpeed(), 30.0f);

        unit.unit->SetMoveSpeed(40.0f);
        PutHipAt(unit, {0.0f, 0.0f, z});
        Frames(2);
        EXPECT_FLOAT_EQ(unit.unit->MoveSpeed(), 40.0f);  // not changed again
        PutHipAt(unit, {20.0f, 0.0f, z});
        Frames(2);
        EXPECT_FLOAT_EQ(unit.unit->MoveSpeed(), 30.0f);  // but restored again
    }
}

// The reset comes as soon as the first limb leaves, also for a unit that died in the field;
// a unit destroyed inside leaves nothing behind that could trip the field.
TEST_F(DroppedObjectTest, LeavingRestoresSpeedAtTheFirstLimbAlsoForTheDeadAndTheGone) {
    SpeedEffect* field = MakeField({0.0f, 0.0f, 0.0f}, 6.0f, 0.0f, false);
    game::UnitData* record = MakeRecord();
    Fighter twoLimbs = MakeFighter("TwoLimbs", Teams::Team1, {20.0f, 0.0f, 0.0f}, 100.0f, 1, record);
    Fighter dying = MakeFighter("Dying", Teams::Team2, {20.0f, 0.0f, 5.0f}, 100.0f, 0, record);
    Fighter gone = MakeFighter("Gone", Teams::Team2, {20.0f, 0.0f, 10.0f}, 100.0f, 0, record);
    Frames(1);
    PutHipAt(twoLimbs, {1.0f, 0.0f, 0.0f});  // hip and the limb 0.5 m above it, both inside
    PutHipAt(dying, {-1.0f, 0.0f, 1.0f});
    PutHipAt(gone, {-1.0f, 0.0f, -1.0f});
    Frames(2);
    for (const Fighter* f : {&twoLimbs, &dying, &gone}) EXPECT_FLOAT_EQ(f->unit->MoveSpeed(), 24.0f);

    twoLimbs.limbs[1]->GetEntity().SetWorldPosition({1.0f, 3.0f, 0.0f});  // only the upper limb out
    Frames(2);
    EXPECT_FLOAT_EQ(twoLimbs.unit->MoveSpeed(), 30.0f);

    dying.unit->DealDamage(1000.0f);
    ASSERT_TRUE(dying.unit->isDead);
    PutHipAt(dying, {20.0f, 0.0f, 5.0f});
    Frames(2);
    EXPECT_FLOAT_EQ(dying.unit->MoveSpeed(), 30.0f);

    engine::Ref<Movement> goneRef(gone.unit);
    world.Destroy(gone.root);
    Frames(3);
    EXPECT_EQ(goneRef.Get(), nullptr);
    // The field still works for whoever comes next.
    Fighter next = MakeFighter("Next", Teams::Team1, {0.0f, 0.0f, 1.0f}, 100.0f, 0, record);
    Frames(2);
    EXPECT_FLOAT_EQ(next.unit->MoveSpeed(), 24.0f);
    EXPECT_EQ(field->UnitsHit().size(), 4u);
}

// DestroyEffect keeps the object whole for the delay, shrinks it evenly to nothing in a second
// and destroys it.
TEST_F(DroppedObjectTest, DestroyEffectWaitsThenShrinksEvenlyInASecond) {
    engine::Entity* log = world.CreateEntity("Log");
    log->SetLocalScale(glm::vec3(2.0f));
    engine::Ref<engine::Entity> alive(log);
    DroppableObject::DestroyEffect(*log, 2.0f);
    const double start = world.time.time;
    struct Sample {
        double at;
        float scale;
    };
    const Sample samples[] = {{1.9, 2.0f}, {2.25, 1.5f}, {2.5, 1.0f}, {2.9, 0.2f}};
    for (const Sample& s : samples) {
        while (world.time.time - start < s.at - 1e-6) Frames(1);
        SCOPED_TRACE(s.at);
        ASSERT_NE(alive.Get(), nullptr);
        EXPECT_NEAR(log->LocalScale().x, s.scale, 2.0f * 2.0f * STEP);
    }
    while (alive.Get() && world.time.time - start < 4.0) Frames(1);
    EXPECT_NEAR(world.time.time - start, 3.0, STEP + 1e-4);
}

// The ability drops its object 2.0-2.5 m above the target's status anchor with the owner's
// damage (its anger included); the object shrinks slowly at first and fast at the end and is
// gone exactly two seconds after the drop, having fallen on the target meanwhile.
TEST_F(DroppedObjectTest, TheAbilityDropsOnTheTargetsHeadAndTheObjectShrinksAwayInTwoSeconds) {
    Fighter owner = MakeFighter("Owner", Teams::Team1, {-8.0f, 0.0f, 0.0f});
    Fighter target = MakeFighter("Target", Teams::Team2, {0.0f, 0.0f, 0.0f}, 500.0f);
    engine::Entity* anchor = world.CreateEntity("StatusPos", target.root);
    anchor->SetLocalPosition({0.0f, 1.0f, 0.0f});
    target.unit->statusPos = anchor;
    target.limbs[0]->SetKinematic(true);  // stays put under every drop
    engine::Entity* hand = world.CreateEntity("Hand", owner.root);
    auto* ability = hand->AddComponent<game::SpawnObjectUnit>();
    ability->spawnObject = engine::TemplateRef("Rock");
    ability->SetWeaponDamage(20.0f);
    owner.unit->weaponScript = ability;
    owner.unit->currentTarget = target.unit;
    Frames(1);
    owner.unit->SetAngryDuration(30.0f);

    std::vector<float> heights;
    for (int drop = 0; drop < 4; ++drop) {
        SCOPED_TRACE(drop);
        const float health = target.unit->Health();
        ability->CanSwing = true;
        ability->Attack();
        engine::Entity* rock = nullptr;
        for (int i = 0; i < 5 && !rock; ++i) {
            Frames(1);
            rock = world.FindEntity("Rock");
        }
        ASSERT_NE(rock, nullptr);
        const double dropped = world.time.time;
        const glm::vec3 at = rock->WorldPosition() - anchor->WorldPosition();
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        EXPECT_GE(at.y, 2.0f - 1e-4f);
        EXPECT_LE(at.y, 2.5f + 1e-4f);
        heights.push_back(at.y);
        EXPECT_FLOAT_EQ(rock->GetComponent<DroppableObject>()->weaponDamage, 22.0f);

        engine::Ref<engine::Entity> alive(rock);
        while (alive.Get() && world.time.time - dropped < 3.0) {
            const double t = world.time.time - dropped;  // the tween has run t and this frame's step
            const float expected = 1.0f - engine::Ease(engine::EaseType::easeInQuint, float((t + STEP) / 2.0));
            EXPECT_NEAR(rock->LocalScale().x, expected, 0.02f) << "at " << t;
            Frames(1);
        }
        EXPECT_NEAR(world.time.time - dropped, game::SpawnObjectUnit::SCALE_DURATION, STEP + 1e-4);
        EXPECT_FLOAT_EQ(target.unit->Health(), health - 22.0f);  // it fell on the target's hip
    }
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()),
              0.01f);  // a fresh height every time
}

}  // namespace
