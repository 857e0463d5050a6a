// The weapons of the real unit content: which types carry a melee weapon or a launcher, how
// they are bound to the body and what they throw, and duels of real units on a floor in which
// the weapons do the fighting.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "game/weapons/Bowl.h"
#include "game/weapons/Spear.h"
#include "game/weapons/Throwable.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponEffect.h"
#include "tests/game/units/StandInBattlefield.h"
#include "tests/game/units/UnitWorld.h"

namespace {

using game::Movement;
using game::Teams;
using game::Weapon;

constexpr float STEP = engine::Time::FIXED_STEP;

// The families of melee types that fight with the weapon in their hand.
const std::set<std::string> WEAPON_FAMILIES = {
    "MeleeWeapon", "WeaponEffect", "ProjectileShield", "MoraleSupport", "Teacher", "SpeedEffect",
    "Hookey",      "Mailman",      "ClawLaser",        "Tnabstune",     "Kunai"};

// A battle of two units: each one's target is the other.
class Duel : public units_test::StandInBattlefield {
public:
    Movement* GetClosestTarget(Movement* self, Teams, bool) const override { return self == a ? b : a; }
    std::vector<Movement*> GetClosestTargets(Movement* self, Teams team, int, bool friends) const override {
        return {GetClosestTarget(self, team, friends)};
    }

    Movement* a = nullptr;
    Movement* b = nullptr;
};

Duel* duel = nullptr;

class WeaponContent : public ::testing::Test {
protected:
    ~WeaponContent() override {
        duel = nullptr;
        game::Battlefield::SetFinder(nullptr);
    }

    Movement* Place(const std::string& type, const glm::vec3& at) {
        engine::TemplateLoad load = world.GetResources().TryLoad("Units/" + type);
        EXPECT_NE(load.value, nullptr) << load.error;
        if (!load.value) return nullptr;
        engine::Entity* root = world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return root ? root->GetComponent<Movement>() : nullptr;
    }

    // `first` (blue) at x = -distance and `second` (red, turned round) at +distance, woken for
    // battle as a round's start does; `battle` answers their targets. False when one failed to load.
    bool StartDuel(Duel& battle, const std::string& first, const std::string& second, float distance) {
        duel = &battle;
        game::Battlefield::SetFinder([]() -> game::Battlefield* { return duel; });
        battle.a = Place(first, {-distance, 0.0f, 0.0f});
        battle.b = Place(second, {distance, 0.0f, 0.0f});
        if (!battle.a || !battle.b) return false;
        battle.b->isLookingLeft = true;
        battle.b->currTeam = Teams::Team2;
        world.RunFrames(1, STEP);
        TagAll(battle.a->GetEntity(), "Team1");
        TagAll(battle.b->GetEntity(), "Team2");
        battle.a->SetUp();
        battle.b->SetUp();
        return true;
    }

    // What the battle does when a round starts: every entity of a unit carries its side's tag.
    static void TagAll(engine::Entity& e, const std::string& tag) {
        e.SetTag(tag);
        for (engine::Entity* child : e.Children()) TagAll(*child, tag);
    }

    units_test::UnitWorld unitWorld;  // the real content on a floor, with the weapons registered
    engine::World& world = unitWorld.world;
};

TEST_F(WeaponContent, EveryMeleeTypeOfAWeaponFamilyHoldsAWeaponBoundToItsBody) {
    const game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    engine::LogCapture log;
    int armed = 0;
    float z = 0.0f;
    std::vector<const game::UnitData*> records;
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction)
        for (const auto& record : *catalogue->Faction(faction)) records.push_back(record.Get());
    ASSERT_GT(records.size(), 40u);
    std::vector<Movement*> units;
    for (const game::UnitData* record : records) {
        ASSERT_NE(record, nullptr);
        units.push_back(Place(record->GetEntity().Name(), {0.0f, 0.0f, z += 3.0f}));
        ASSERT_NE(units.back(), nullptr) << record->GetEntity().Name();
    }
    world.RunFrame(STEP);  // every unit and weapon has started
    for (size_t i = 0; i < records.size(); ++i) {
        const game::UnitData* record = records[i];
        Movement* unit = units[i];
        SCOPED_TRACE(record->GetEntity().Name());
        const bool melee = record->attackRange == game::UnitDataManager::RangeType::Melee;
        const bool expected = melee && WEAPON_FAMILIES.count(record->weaponFamily) > 0;
        auto* weapon = dynamic_cast<Weapon*>(unit->weaponScript.Get());
        EXPECT_EQ(weapon != nullptr, expected);
        if (!weapon) continue;
        ++armed;
        engine::Entity& item = weapon->GetEntity();
        auto* body = item.GetComponent<engine::Body>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->Mass(), 0.1f);
        int solid = 0, triggers = 0;
        for (auto* c : item.GetComponents<engine::Collider>()) (c->overlapOnly ? triggers : solid) += 1;
        EXPECT_EQ(solid, 1);
        EXPECT_EQ(triggers, 1);
        auto* joint = item.GetComponent<engine::DriveJoint>();
        ASSERT_NE(joint, nullptr);
        ASSERT_NE(joint->otherBody.Get(), nullptr);
        EXPECT_EQ(joint->otherBody->GetEntity().Name(), "ForearmR");
        EXPECT_NE(item.GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_FALSE(weapon->audioClips.empty());
        for (const auto& clip : weapon->audioClips) EXPECT_NE(clip, nullptr);
        EXPECT_NE(weapon->particleEffect.Get(), nullptr);
        EXPECT_GE(weapon->MinimalDelay, 0.0f);
        EXPECT_GE(weapon->MaximalDelay, weapon->MinimalDelay);
        // The owner handed its record to the weapon before the weapon set itself up.
        EXPECT_EQ(weapon->stats.Get(), unit);
        EXPECT_EQ(weapon->CanSwing, record->canAttackDirectly);
        EXPECT_FLOAT_EQ(weapon->StoredDamage(), record->atkDamage);
        // The aiming point: in front of the unit (+X at rest) at about its chest's height.
        ASSERT_NE(weapon->targetHit.Get(), nullptr);
        const glm::vec3 hip = unit->hip->GetEntity().WorldPosition();
        const glm::vec3 aim = weapon->targetHit->WorldPosition() - hip;
        const glm::vec3 chest = unit->hip->GetEntity().Find("Chest")->WorldPosition() - hip;
        EXPECT_GT(aim.x, 0.5f);
        EXPECT_NEAR(aim.y, chest.y, 0.1f);
        EXPECT_EQ(item.GetComponent<game::WeaponEffect>() != nullptr, record->weaponFamily == "WeaponEffect");
    }
    EXPECT_GT(armed, 15);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

// Two swordsmen a few metres apart walk up to each other and fight with their swords until
// one falls; the fallen one's sword drops from its hand (the type detaches at death).
TEST_F(WeaponContent, TwoSwordsmenFightItOutWithTheirSwords) {
    Duel battle;
    ASSERT_TRUE(StartDuel(battle, "Swordsman", "Swordsman", 1.5f));
    const float fullHealth = battle.a->Health();
    ASSERT_GT(fullHealth, 0.0f);

    bool sparked = false, sounded = false;
    const int frames = int(60.0f / STEP);
    for (int f = 0; f < frames && !battle.a->isDead && !battle.b->isDead; ++f) {
        world.RunFrame(STEP);
        sparked = sparked || world.FindEntity("HitSpark") != nullptr;
        for (Movement* unit : {battle.a, battle.b})
            sounded = sounded || unit->weaponScript->GetEntity().GetComponent<engine::AudioSource>()->IsPlaying();
    }
    EXPECT_TRUE(battle.a->isDead || battle.b->isDead) << battle.a->Health() << " / " << battle.b->Health();
    EXPECT_TRUE(sparked);
    EXPECT_TRUE(sounded);
    // Health only went in whole hits of the swordsman's damage.
    const float damage = dynamic_cast<const game::WeaponParent&>(*battle.a->weaponScript).StoredDamage();
    for (Movement* unit : {battle.a, battle.b}) {
        const float hits = (fullHealth - unit->Health()) / damage;
        EXPECT_NEAR(hits, std::round(hits), 1e-3f) << unit->Health();
    }
    Movement* fallen = battle.a->isDead ? battle.a : battle.b;
    auto* joint = fallen->weaponScript->GetEntity().GetComponent<engine::DriveJoint>();
    EXPECT_FALSE(joint->IsConnected());
    EXPECT_FLOAT_EQ(fallen->weaponScript->GetEntity().GetComponent<engine::Body>()->Mass(), 3.0f);
}

// --- throwing weapons ---

TEST_F(WeaponContent, EveryThrowingTypeHoldsALauncherWithAProjectileOnTheProjectileLayer) {
    const game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    engine::LogCapture log;
    std::vector<const game::UnitData*> records;
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction)
        for (const auto& record : *catalogue->Faction(faction)) records.push_back(record.Get());
    std::vector<Movement*> units;
    float z = 0.0f;
    for (const game::UnitData* record : records) units.push_back(Place(record->GetEntity().Name(), {0, 0, z += 4.0f}));
    world.RunFrame(STEP);
    const int projectileLayer = engine::Physics(world)->Layers().IndexOf("Projectiles");
    ASSERT_GE(projectileLayer, 0);
    std::set<std::string> throwers;
    for (size_t i = 0; i < records.size(); ++i) {
        const game::UnitData* record = records[i];
        Movement* unit = units[i];
        ASSERT_NE(unit, nullptr);
        SCOPED_TRACE(record->GetEntity().Name());
        const bool throws = record->weaponFamily == "Spear" || record->weaponFamily == "Bowl";
        auto* spear = dynamic_cast<game::Spear*>(unit->weaponScript.Get());
        EXPECT_EQ(spear != nullptr, throws);
        if (!spear) continue;
        throwers.insert(record->GetEntity().Name());
        EXPECT_EQ(dynamic_cast<game::Bowl*>(spear) != nullptr, record->weaponFamily == "Bowl");
        EXPECT_EQ(spear->stats.Get(), unit);
        EXPECT_FLOAT_EQ(spear->StoredDamage(), record->atkDamage);
        // The hand item is in the right hand: what it holds, or for the archer the arrow
        // nocked on his bow (the bow stays in his hand).
        ASSERT_NE(spear->objectOnHand.Get(), nullptr);
        const engine::Entity* grip = spear->objectOnHand->Parent();
        if (record->GetEntity().Name() == "Archer") {
            EXPECT_EQ(spear->objectOnHand->Name(), "Nocked");
            grip = grip->Parent();
        } else {
            EXPECT_EQ(spear->objectOnHand->Name(), "Item");
        }
        EXPECT_EQ(grip->Name(), "GripR");
        // The launch point: ahead of the unit, above its chest, and clear of its own colliders
        // (a sticking projectile would strike its thrower).
        ASSERT_NE(spear->targetHit.Get(), nullptr);
        const glm::vec3 from = spear->targetHit->WorldPosition();
        const glm::vec3 hip = unit->hip->GetEntity().WorldPosition();
        EXPECT_GT(from.x - hip.x, 0.5f);
        EXPECT_GT(from.y, unit->hip->GetEntity().Find("Chest")->WorldPosition().y);
        for (engine::Collider* c : engine::Physics(world)->OverlapSphere(from, 0.2f))
            EXPECT_FALSE(c->GetEntity().IsDescendantOf(unit->GetEntity())) << c->GetEntity().Path();
        // The projectile.
        std::shared_ptr<const engine::Template> projectile = spear->spearObject.Get();
        ASSERT_NE(projectile, nullptr);
        engine::Entity* copy = world.Instantiate(*projectile, {0.0f, 30.0f, -20.0f}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(copy, nullptr);
        auto* throwable = copy->GetComponent<game::Throwable>();
        ASSERT_NE(throwable, nullptr);
        EXPECT_EQ(copy->Tag(), "Projectiles");
        EXPECT_EQ(copy->Layer(), projectileLayer);
        EXPECT_NE(copy->GetComponent<engine::Body>(), nullptr);
        auto* box = copy->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->overlapOnly);
        EXPECT_NE(copy->GetComponent<engine::render::TrailVisual>(), nullptr);
        EXPECT_NE(copy->GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_NE(throwable->_clip, nullptr);
        EXPECT_NE(throwable->particleEffect.Get(), nullptr);
        world.Destroy(copy);
    }
    EXPECT_EQ(throwers, (std::set<std::string>{"Archer", "Harpooner", "Bakso"}));
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

// An archer shoots a swordsman walking up to it from 12 m: arrows stick in the swordsman's
// body and take the archer's damage each, before the two are close, and never hurt the archer.
TEST_F(WeaponContent, AnArcherShootsArrowsThatStickInAnApproachingSwordsman) {
    Duel battle;
    ASSERT_TRUE(StartDuel(battle, "Archer", "Swordsman", 6.0f));
    const float archerHealth = battle.a->Health(), swordsmanHealth = battle.b->Health();
    const float arrowDamage = dynamic_cast<const game::WeaponParent&>(*battle.a->weaponScript).StoredDamage();
    const float swordDamage = dynamic_cast<const game::WeaponParent&>(*battle.b->weaponScript).StoredDamage();

    int stuckInSwordsman = 0;
    float hurtFarAway = 0.0f;
    for (int f = 0; f < int(40.0f / STEP) && !battle.a->isDead && !battle.b->isDead; ++f) {
        const float before = battle.b->Health();
        world.RunFrame(STEP);
        const float distance = glm::distance(battle.a->hip->Position(), battle.b->hip->Position());
        if (battle.b->Health() < before && distance > 4.0f) hurtFarAway += before - battle.b->Health();
        for (const game::Throwable* arrow : world.FindAllActive<game::Throwable>())
            if (arrow->HasStuck() && arrow->GetEntity().IsDescendantOf(battle.b->GetEntity())) ++stuckInSwordsman;
    }
    EXPECT_GT(stuckInSwordsman, 0);
    EXPECT_GE(hurtFarAway, arrowDamage);
    // Health went in whole arrows on the swordsman, in whole sword blows on the archer.
    const float arrows = (swordsmanHealth - battle.b->Health()) / arrowDamage;
    EXPECT_NEAR(arrows, std::round(arrows), 1e-3f) << battle.b->Health();
    EXPECT_GE(arrows, 1.0f);
    const float blows = (archerHealth - battle.a->Health()) / swordDamage;
    EXPECT_NEAR(blows, std::round(blows), 1e-3f) << battle.a->Health();
}

// A Bakso throws its bursts of three meatballs a quarter second apart at a swordsman coming
// for it, each burst a cooldown (and a wind-up) after the previous one's first throw, and
// every meatball that strikes deals the Bakso's damage.
TEST_F(WeaponContent, ABaksoThrowsBurstsOfThreeMeatballs) {
    Duel battle;
    ASSERT_TRUE(StartDuel(battle, "Bakso", "Swordsman", 4.0f));
    auto* bowl = dynamic_cast<game::Bowl*>(battle.a->weaponScript.Get());
    ASSERT_NE(bowl, nullptr);
    ASSERT_EQ(bowl->throwTimes, 3);
    std::vector<engine::Ref<game::Throwable>> seen;
    std::vector<double> thrown;
    for (int f = 0; f < int(8.0f / STEP) && !battle.b->isDead; ++f) {
        world.RunFrame(STEP);
        for (game::Throwable* p : world.FindAllActive<game::Throwable>())
            if (std::none_of(seen.begin(), seen.end(), [p](const auto& s) { return s.Get() == p; })) {
                seen.emplace_back(p);
                thrown.push_back(world.time.time);
            }
    }
    ASSERT_GE(thrown.size(), 6u);  // two bursts at least in 8 s
    for (size_t i = 1; i < thrown.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 3 != 0) {
            EXPECT_NEAR(thrown[i] - thrown[i - 1], bowl->delayThrow, STEP + 1e-4);
        } else {
            // The cooldown restarts right after a burst's first throw.
            EXPECT_GE(thrown[i] - thrown[i - 3], bowl->CooldownDuration + bowl->MinimalDelay);
            EXPECT_GT(thrown[i] - thrown[i - 1], bowl->delayThrow + STEP);
        }
    }
    const float damage = bowl->StoredDamage();
    const float hits = (battle.b->realHealth - battle.b->Health()) / damage;
    EXPECT_NEAR(hits, std::round(hits), 1e-3f);
    EXPECT_GE(hits, 1.0f);
}

}  // namespace
