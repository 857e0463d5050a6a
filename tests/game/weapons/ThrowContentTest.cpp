// The throwing weapons of the real unit content: which types carry a launcher, how it and its
// projectile are built, and a duel of a real archer against a real swordsman on a floor.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/TrailRenderer.h"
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
#include "tests/game/units/StandInBattlefield.h"
#include "tests/game/units/UnitWorld.h"

namespace {

using game::Movement;
using game::Teams;

// Frames here advance by the engine's own fixed step, so a frame count converts straight to
// simulated time: 40 / STEP frames are 40 seconds.
constexpr float STEP = engine::Time::FIXED_STEP;

// A battlefield that knows just two units. The team and the flag passed in are ignored: a is given
// b, and any other caller is given a, so both pointers must be set before a unit looks for a
// target.
class Duel : public units_test::StandInBattlefield {
public:
    Movement* GetClosestTarget(Movement* self, Teams, bool) const override { return self == a ? b : a; }
    Movement* a = nullptr;
    Movement* b = nullptr;
};
// The finder lambda captures nothing, so it reaches the running test's battle through this
// pointer. It stays null in a test without a duel.
Duel* duel = nullptr;

class ThrowContent : public ::testing::Test {
protected:
    // The battle is a local of the test body and is already gone when this runs. The pointer and
    // the finder are cleared here, before the members are destroyed, so that tearing down the
    // world cannot reach a dead battlefield.
    ~ThrowContent() override {
        duel = nullptr;
        game::Battlefield::SetFinder(nullptr);
    }

    // A template that fails to load is reported as a test failure and gives null, as does a root
    // without the controller, so callers must check the result before using it.
    Movement* Place(const std::string& type, const glm::vec3& at) {
        engine::TemplateLoad load = world.GetResources().TryLoad("Units/" + type);
        EXPECT_NE(load.value, nullptr) << load.error;
        if (!load.value) return nullptr;
        engine::Entity* root = world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return root ? root->GetComponent<Movement>() : nullptr;
    }
    // Overwrites the tag of the entity and of its whole subtree as it stands at the call; children
    // attached later keep their own tags.
    static void TagAll(engine::Entity& e, const std::string& tag) {
        e.SetTag(tag);
        for (engine::Entity* child : e.Children()) TagAll(*child, tag);
    }

    units_test::UnitWorld unitWorld;
    engine::World& world = unitWorld.world;
};

TEST_F(ThrowContent, EveryThrowingTypeHoldsALauncherWithAProjectileOnTheProjectileLayer) {
    const game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    // Capturing starts before any unit is placed, so that messages from loading, placing and the
    // first frame are all caught for the check at the end.
    engine::LogCapture log;
    std::vector<const game::UnitData*> records;
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction)
        for (const auto& record : *catalogue->Faction(faction)) records.push_back(record.Get());
    std::vector<Movement*> units;
    float z = 0.0f;
    // The record's entity name doubles as the template name. Units stand 4 m apart along Z, at 4,
    // 8, 12 and so on. A failed placement is pushed as null, which keeps units[i] matched to
    // records[i].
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
        // The cast also succeeds for a Bowl, which is a kind of Spear, and gives null for other
        // weapons or none. The record's family decides which result is right.
        auto* spear = dynamic_cast<game::Spear*>(unit->weaponScript.Get());
        EXPECT_EQ(spear != nullptr, throws);
        if (!spear) continue;
        throwers.insert(record->GetEntity().Name());
        EXPECT_EQ(dynamic_cast<game::Bowl*>(spear) != nullptr, record->weaponFamily == "Bowl");
        EXPECT_EQ(spear->stats.Get(), unit);
        EXPECT_FLOAT_EQ(spear->StoredDamage(), record->atkDamage);
        // The hand item is what the right hand holds.
        ASSERT_NE(spear->objectOnHand.Get(), nullptr);
        EXPECT_EQ(spear->objectOnHand->Name(), "Item");
        EXPECT_EQ(spear->objectOnHand->Parent()->Name(), "GripR");
        // The launch point: ahead of the unit, above its chest, and clear of its own colliders
        // (a sticking projectile would strike its thrower).
        ASSERT_NE(spear->targetHit.Get(), nullptr);
        const glm::vec3 from = spear->targetHit->WorldPosition();
        const glm::vec3 hip = unit->hip->GetEntity().WorldPosition();
        // The units were placed unrotated and look along +X, so ahead of the hip means a larger x.
        EXPECT_GT(from.x - hip.x, 0.5f);
        EXPECT_GT(from.y, unit->hip->GetEntity().Find("Chest")->WorldPosition().y);
        for (engine::Collider* c : engine::Physics(world)->OverlapSphere(from, 0.2f))
            EXPECT_FALSE(c->GetEntity().IsDescendantOf(unit->GetEntity())) << c->GetEntity().Path();
        // The projectile.
        std::shared_ptr<const engine::Template> projectile = spear->spearObject.Get();
        ASSERT_NE(projectile, nullptr);
        // The copy is made high up and at negative Z, away from the row of units, and is destroyed
        // again with no frame run in between, so it never flies or touches anything.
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
        EXPECT_NE(copy->GetComponent<engine::render::TrailRenderer>(), nullptr);
        EXPECT_NE(copy->GetComponent<engine::AudioSource>(), nullptr);
        EXPECT_NE(throwable->_clip, nullptr);
        EXPECT_NE(throwable->particleEffect.Get(), nullptr);
        world.Destroy(copy);
    }
    // The checks above only compare each unit with its own record; this list also fails when a
    // type changes family in the catalogue.
    EXPECT_EQ(throwers, (std::set<std::string>{"Archer", "Harpooner", "Bakso"}));
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;
}

// An archer shoots a swordsman walking up to it from 12 m: arrows stick in the swordsman's
// body and take the archer's damage each, before the two are close, and never hurt the archer.
TEST_F(ThrowContent, AnArcherShootsArrowsThatStickInAnApproachingSwordsman) {
    Duel battle;
    duel = &battle;
    game::Battlefield::SetFinder([]() -> game::Battlefield* { return duel; });
    battle.a = Place("Archer", {-6.0f, 0.0f, 0.0f});
    battle.b = Place("Swordsman", {6.0f, 0.0f, 0.0f});
    ASSERT_NE(battle.a, nullptr);
    ASSERT_NE(battle.b, nullptr);
    // The swordsman stands at +6 and the archer at -6, so it has to look left to face its
    // opponent.
    battle.b->isLookingLeft = true;
    battle.b->currTeam = Teams::Team2;
    world.RunFrames(1, STEP);
    TagAll(battle.a->GetEntity(), "Team1");
    TagAll(battle.b->GetEntity(), "Team2");
    battle.a->SetUp();
    battle.b->SetUp();
    // Read after SetUp, as the baseline for the losses computed at the end.
    const float archerHealth = battle.a->Health(), swordsmanHealth = battle.b->Health();
    const float arrowDamage = battle.a->weaponScript->StoredDamage();
    const float swordDamage = battle.b->weaponScript->StoredDamage();

    // Counts arrows once per frame they are stuck, so one arrow seen for ten frames adds ten. Only
    // zero or more than zero has a meaning.
    int stuckInSwordsman = 0;
    float hurtFarAway = 0.0f;
    // Ends at the first death, or after 40 simulated seconds if nobody falls.
    for (int f = 0; f < int(40.0f / STEP) && !battle.a->isDead && !battle.b->isDead; ++f) {
        const float before = battle.b->Health();
        world.RunFrame(STEP);
        const float distance = glm::distance(battle.a->hip->Position(), battle.b->hip->Position());
        // Health lost while the hips are more than 4 m apart is put down to arrows, since the
        // sword has not come close yet.
        if (battle.b->Health() < before && distance > 4.0f) hurtFarAway += before - battle.b->Health();
        for (const game::Throwable* arrow : world.FindAllActive<game::Throwable>())
            if (arrow->HasStuck() && arrow->GetEntity().IsDescendantOf(battle.b->GetEntity())) ++stuckInSwordsman;
    }
    EXPECT_GT(stuckInSwordsman, 0);
    EXPECT_GE(hurtFarAway, arrowDamage);
    // Health went in whole arrows on the swordsman, in whole sword blows on the archer.
    const float arrows = (swordsmanHealth - battle.b->Health()) / arrowDamage;
    // With 20 damage an arrow, a loss of 60 gives 3 and passes, while 50 gives 2.5 and fails,
    // showing that something else hurt the swordsman.
    EXPECT_NEAR(arrows, std::round(arrows), 1e-3f) << battle.b->Health();
    EXPECT_GE(arrows, 1.0f);
    const float blows = (archerHealth - battle.a->Health()) / swordDamage;
    // Zero blows pass as well, since the archer may win untouched; a stray arrow hurting it would
    // show as a fraction unless its damage were a multiple of the sword's.
    EXPECT_NEAR(blows, std::round(blows), 1e-3f) << battle.a->Health();
}

}  // namespace
