// The three blasts (bomb, poison flask, water torrent) on bare units of floating limb balls:
// who is hurt, how often, who is pushed, what sets them off and when they are gone. Every
// contact and every sphere query goes through the real physics world.

#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/TemplateRef.h"
#include "game/units/Movement.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Poison.h"
#include "game/weapons/WaterTorrent.h"
#include "tests/game/weapons/ArenaBits.h"

namespace {

using game::Explosion;
using game::Poison;
using game::Teams;
using game::WaterTorrent;
using weapons_test::Fighter;
using weapons_test::STEP;

enum class Kind { Bomb, Flask, Torrent };

const char* NameOf(Kind k) { return k == Kind::Bomb ? "bomb" : k == Kind::Flask ? "flask" : "torrent"; }

class BlastTest : public weapons_test::ArenaBits {
protected:
    // A blast object of side Team1 at `at`: damage 30, radius 2, push 40, with a 0.3 m trigger
    // ball (bomb and flask). `fuse` is the bomb's and flask's fuse or the torrent's release time.
    engine::Entity* MakeBlast(Kind kind, const glm::vec3& at, float fuse) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity(NameOf(kind));
        e->SetWorldPosition(at);
        e->SetTag("Team1");
        if (kind != Kind::Torrent) {
            auto* trigger = e->AddComponent<engine::SphereCollider>();
            trigger->radius = 0.3f;
            trigger->overlapOnly = true;
        }
        switch (kind) {
            case Kind::Bomb: {
                auto* bomb = e->AddComponent<Explosion>();
                bomb->damage = 30.0f;
                bomb->radius = 2.0f;
                bomb->knockbackForce = 40.0f;
                bomb->durationExplode = fuse;
                bomb->currTeam = Teams::Team1;
                bomb->isHoming = false;
                bomb->smallExplosionEffect = engine::TemplateRef("Boom");
                bomb->bigExplosionEffect = engine::TemplateRef("BigBoom");
                break;
            }
            case Kind::Flask: {
                auto* flask = e->AddComponent<Poison>();
                flask->weaponDamage = 30.0f;
                flask->radius = 2.0f;
                flask->knockbackForce = 40.0f;
                flask->durationExplode = fuse;
                flask->poisonDuration = 4.0f;
                flask->currTeam = Teams::Team1;
                flask->poisonEffect = engine::TemplateRef("Cloud");
                break;
            }
            case Kind::Torrent: {
                engine::Entity* bubbles = world.CreateEntity("Bubbles", e);
                engine::Entity* spout = world.CreateEntity("Spout", e);
                spout->SetActivated(false);
                auto* torrent = e->AddComponent<WaterTorrent>();
                torrent->knockback = 40.0f;
                torrent->radius = 2.0f;
                torrent->damage = 30.0f;
                torrent->torrentReleaseDuration = fuse;
                torrent->currTeam = Teams::Team1;
                torrent->particles = {spout};
                torrent->smallParticle = bubbles;
                break;
            }
        }
        return e;
    }
};

// One blast of each kind among an enemy with three limbs inside the radius, an ally and a
// loose crate: the enemy is hurt once, the ally never; bomb and torrent push everything with
// a body outward and up, the flask pushes nobody and poisons the enemy alone.
TEST_F(BlastTest, EachEnemyIsHurtOnceAllyAndCrateOnlyPushedAndTheFlaskPushesNobody) {
    struct Case {
        Kind kind;
        bool pushes;
        float poison;
    };
    const Case cases[] = {{Kind::Bomb, true, 0.0f}, {Kind::Flask, false, 4.0f}, {Kind::Torrent, true, 0.0f}};
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.kind));
        z += 20.0f;
        const glm::vec3 centre(0.0f, 0.0f, z);
        Fighter enemy = MakeFighter("Enemy", Teams::Team2, centre + glm::vec3(1.0f, 0.0f, 0.0f), 100.0f, 2);
        Fighter ally = MakeFighter("Ally", Teams::Team1, centre + glm::vec3(-1.0f, 0.0f, 0.0f));
        engine::Body* crate = MakeCrate(centre + glm::vec3(0.0f, 0.0f, 1.0f));
        Fighter outside = MakeFighter("Outside", Teams::Team2, centre + glm::vec3(4.0f, 0.0f, 0.0f));
        MakeBlast(c.kind, centre, c.kind == Kind::Torrent ? 0.01f : 0.0f);
        Frames(2);  // the blast on the first frame, its pushes in the next step

        EXPECT_FLOAT_EQ(enemy.unit->Health(), 70.0f);
        EXPECT_FLOAT_EQ(ally.unit->Health(), 100.0f);
        EXPECT_FLOAT_EQ(outside.unit->Health(), 100.0f);
        EXPECT_FLOAT_EQ(enemy.unit->PoisonTimeLeft() > 0.0f ? c.poison : 0.0f, c.poison);
        EXPECT_FALSE(ally.unit->IsPoisoned());
        for (engine::Body* limb : enemy.limbs) {
            EXPECT_EQ(Moving(limb), c.pushes) << limb->GetEntity().Name();
            if (c.pushes) {
                EXPECT_GT(limb->Velocity().x, 0.0f);  // away from the centre
            }
        }
        EXPECT_EQ(Moving(ally.limbs[0]), c.pushes);
        EXPECT_EQ(Moving(crate), c.pushes);
        EXPECT_FALSE(Moving(outside.limbs[0]));
        if (c.pushes) {
            EXPECT_LT(ally.limbs[0]->Velocity().x, 0.0f);
            EXPECT_GT(ally.limbs[0]->Velocity().y, 0.0f);  // the apparent centre lies below: thrown up
        }
    }
}

// A unit killed by a bomb is not pushed by it, nor is a corpse; a torrent flings both.
TEST_F(BlastTest, TheBombSparesTheDeadAndWhomItKillsWhileTheTorrentFlingsThem) {
    struct Case {
        const char* name;
        Kind kind;
        float health;  // before the blast; 0: dead already
        bool pushed;
    };
    const Case cases[] = {
        {"bomb, survivor", Kind::Bomb, 100.0f, true},   {"bomb, killed", Kind::Bomb, 10.0f, false},
        {"bomb, corpse", Kind::Bomb, 0.0f, false},      {"torrent, killed", Kind::Torrent, 10.0f, true},
        {"torrent, corpse", Kind::Torrent, 0.0f, true},
    };
    float z = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        z += 20.0f;
        const glm::vec3 centre(0.0f, 0.0f, z);
        Fighter victim = MakeFighter("Victim", Teams::Team2, centre + glm::vec3(1.0f, 0.0f, 0.0f),
                                     c.health > 0.0f ? c.health : 50.0f, 1);
        if (c.health == 0.0f) {
            victim.unit->DealDamage(50.0f);
            ASSERT_TRUE(victim.unit->isDead);
        }
        const float before = victim.unit->Health();
        MakeBlast(c.kind, centre, c.kind == Kind::Torrent ? 0.01f : 0.0f);
        Frames(2);
        EXPECT_FLOAT_EQ(victim.unit->Health(), c.health == 0.0f ? before : c.health - 30.0f);
        EXPECT_EQ(victim.unit->isDead, c.health <= 30.0f);
        for (engine::Body* limb : victim.limbs) EXPECT_EQ(Moving(limb), c.pushed) << limb->GetEntity().Name();
    }
}

// What touches the bomb's or the flask's trigger: only a collider of the other side sets it
// off; a crate ("Untagged") or an own-side limb does not, whatever else is near.
TEST_F(BlastTest, OnlyATouchByTheOtherSideSetsOffBombAndFlask) {
    struct Case {
        const char* toucher;
        bool blows;
    };
    const Case cases[] = {{"Untagged", false}, {"Team1", false}, {"Team2", true}};
    float z = 0.0f;
    for (Kind kind : {Kind::Bomb, Kind::Flask}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " touched by " + c.toucher);
            z += 20.0f;
            const glm::vec3 centre(0.0f, 0.0f, z);
            // A bystander enemy in the radius shows whether a blast happened.
            Fighter bystander = MakeFighter("Bystander", Teams::Team2, centre + glm::vec3(0.0f, 0.0f, 1.5f));
            engine::Entity* toucher = nullptr;
            if (c.toucher == std::string("Untagged")) {
                toucher = &MakeCrate(centre + glm::vec3(10.0f, 0.0f, 0.0f))->GetEntity();
            } else {
                Fighter f = MakeFighter("Toucher", c.toucher == std::string("Team1") ? Teams::Team1 : Teams::Team2,
                                        centre + glm::vec3(10.0f, 0.0f, 0.0f));
                toucher = f.root;
            }
            engine::Entity* blast = MakeBlast(kind, centre, 100.0f);
            engine::Ref<engine::Entity> alive(blast);
            Frames(2);
            ASSERT_FLOAT_EQ(bystander.unit->Health(), 100.0f);  // nothing touches it yet
            toucher->SetWorldPosition(centre + glm::vec3(0.2f, 0.0f, 0.0f));
            Frames(3);
            EXPECT_EQ(bystander.unit->Health(), c.blows ? 70.0f : 100.0f);
            EXPECT_EQ(alive.Get() == nullptr, c.blows);
        }
    }
}

// Fuse 0 blows on the first frame, once, with the effect left where it was.
TEST_F(BlastTest, AZeroFuseBlowsOnTheFirstFrameAndLeavesItsEffectForTwoSeconds) {
    for (Kind kind : {Kind::Bomb, Kind::Flask}) {
        SCOPED_TRACE(NameOf(kind));
        const glm::vec3 centre(0.0f, 1.0f, kind == Kind::Bomb ? 0.0f : 20.0f);
        Fighter enemy = MakeFighter("Enemy", Teams::Team2, centre + glm::vec3(1.0f, 0.0f, 0.0f));
        engine::Ref<engine::Entity> blast(MakeBlast(kind, centre, 0.0f));
        Frames(1);
        EXPECT_EQ(blast.Get(), nullptr);
        EXPECT_FLOAT_EQ(enemy.unit->Health(), 70.0f);
        const char* effectName = kind == Kind::Bomb ? "Boom" : "Cloud";
        engine::Entity* effect = world.FindEntity(effectName);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->Parent(), nullptr);
        EXPECT_LT(glm::distance(effect->WorldPosition(), centre), 1e-4f);
        RunSeconds(1.9f);
        EXPECT_NE(world.FindEntity(effectName), nullptr);
        RunSeconds(0.15f);
        EXPECT_EQ(world.FindEntity(effectName), nullptr);
        // No second blast; the flask's poison has ticked twice meanwhile.
        const float ticks = kind == Kind::Flask ? 2.0f * game::Movement::POISON_DAMAGE : 0.0f;
        EXPECT_FLOAT_EQ(enemy.unit->Health(), 70.0f - ticks);
    }
    EXPECT_EQ(world.FindEntity("BigBoom"), nullptr);  // a small blast shows the small effect
}

// A homing bomb flies at its speed toward the target, and its fuse runs meanwhile: untouched,
// it blows where it has got to; the big effect when it is a big one.
TEST_F(BlastTest, AHomingBombsFuseRunsWhileItFliesAndItBlowsWhereItHasGot) {
    engine::Entity* goal = world.CreateEntity("Goal");
    goal->SetWorldPosition({10.0f, 0.0f, 0.0f});
    engine::Entity* e = MakeBlast(Kind::Bomb, {0.0f, 0.0f, 0.0f}, 1.0f);
    auto* bomb = e->GetComponent<Explosion>();
    bomb->isHoming = true;
    bomb->isBigExplosion = true;
    bomb->speed = 3.0f;
    bomb->target = goal;
    Frames(1);
    EXPECT_NEAR(e->WorldPosition().x, 3.0f * STEP, 1e-4f);
    EXPECT_GT(glm::dot(e->Forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.999f);  // turned toward the target
    RunSeconds(0.5f);
    ASSERT_FALSE(bomb->HasExploded());
    RunSeconds(0.5f);
    engine::Entity* effect = world.FindEntity("BigBoom");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->WorldPosition().x, 3.0f, 3.0f * STEP + 1e-3f);
    EXPECT_EQ(world.FindEntity("Boom"), nullptr);

    // Closer than one step, it lands exactly on the target.
    engine::Entity* near = world.CreateEntity("Near");
    near->SetWorldPosition({0.0f, 0.0f, 30.0f + 0.01f});
    engine::Entity* e2 = MakeBlast(Kind::Bomb, {0.0f, 0.0f, 30.0f}, 10.0f);
    e2->GetComponent<Explosion>()->isHoming = true;
    e2->GetComponent<Explosion>()->speed = 3.0f;
    e2->GetComponent<Explosion>()->target = near;
    Frames(1);
    EXPECT_LT(glm::distance(e2->WorldPosition(), near->WorldPosition()), 1e-6f);
}

TEST_F(BlastTest, AHomingBombWhoseTargetIsGoneVanishesWithoutABlast) {
    Fighter enemy = MakeFighter("Enemy", Teams::Team2, {1.0f, 0.0f, 0.0f});
    engine::Entity* goal = world.CreateEntity("Goal");
    goal->SetWorldPosition({0.0f, 0.0f, 50.0f});
    engine::Entity* e = MakeBlast(Kind::Bomb, {0.0f, 0.0f, 0.0f}, 0.5f);
    auto* bomb = e->GetComponent<Explosion>();
    bomb->isHoming = true;
    bomb->speed = 0.1f;
    bomb->target = goal;
    engine::Ref<engine::Entity> alive(e);
    Frames(2);
    world.Destroy(goal);
    Frames(2);
    EXPECT_EQ(alive.Get(), nullptr);
    RunSeconds(1.0f);  // past the fuse too
    EXPECT_FLOAT_EQ(enemy.unit->Health(), 100.0f);
    EXPECT_FALSE(Moving(enemy.limbs[0]));
    EXPECT_EQ(world.FindEntity("Boom"), nullptr);
}

// The torrent bubbles for its release time, erupts once (bubbles off, spout on, the enemy
// hurt once) and is gone 1.75 s after that.
TEST_F(BlastTest, TheTorrentEruptsOnceAtItsReleaseTimeAndIsGoneSoonAfter) {
    Fighter enemy = MakeFighter("Enemy", Teams::Team2, {1.0f, 0.0f, 0.0f}, 200.0f);
    engine::Entity* e = MakeBlast(Kind::Torrent, {0.0f, 0.0f, 0.0f}, 0.0f);
    auto* torrent = e->GetComponent<WaterTorrent>();
    torrent->torrentReleaseDuration = 2.0f;
    engine::Ref<engine::Entity> alive(e);
    engine::Ref<engine::Entity> bubbles(e->Find("Bubbles")), spout(e->Find("Spout"));
    const double start = world.time.time;
    double erupted = -1.0;
    while (world.time.time - start < 5.0 && alive.Get()) {
        Frames(1);
        if (erupted < 0.0 && enemy.unit->Health() < 200.0f) {
            erupted = world.time.time - start;
            EXPECT_FALSE(bubbles->IsActivated());
            EXPECT_TRUE(spout->IsActivated());
        }
        if (erupted < 0.0 && alive.Get()) {
            EXPECT_TRUE(bubbles->IsActivated());
            EXPECT_FALSE(spout->IsActivated());
        }
    }
    EXPECT_NEAR(erupted, 2.0, STEP + 1e-4);
    EXPECT_NEAR(world.time.time - start - erupted, WaterTorrent::LINGER_SECONDS, STEP + 1e-4);
    EXPECT_FLOAT_EQ(enemy.unit->Health(), 170.0f);
}

// The blast looks at the limbs' layer by its name: a unit on another layer is not seen, and a
// layer name the physics table does not hold logs one line and finds nothing.
TEST_F(BlastTest, TheBlastSeesOnlyTheNamedLimbLayer) {
    Fighter onLimbs = MakeFighter("OnLimbs", Teams::Team2, {1.0f, 0.0f, 0.0f});
    Fighter elsewhere = MakeFighter("Elsewhere", Teams::Team2, {-1.0f, 0.0f, 0.0f});
    elsewhere.limbs[0]->GetEntity().SetLayer(10);
    MakeBlast(Kind::Bomb, {0.0f, 0.0f, 0.0f}, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(onLimbs.unit->Health(), 70.0f);
    EXPECT_FLOAT_EQ(elsewhere.unit->Health(), 100.0f);

    Fighter unseen = MakeFighter("Unseen", Teams::Team2, {1.0f, 0.0f, 20.0f});
    engine::Entity* e = MakeBlast(Kind::Bomb, {0.0f, 0.0f, 20.0f}, 0.0f);
    e->GetComponent<Explosion>()->limbLayer = "Limbs";
    engine::LogCapture log;
    Frames(1);
    EXPECT_FLOAT_EQ(unseen.unit->Health(), 100.0f);
    EXPECT_EQ(log.Count("limbLayer"), 1);
}

}  // namespace
