// The content of the blasts and dropped objects: every template loads with the pieces its
// component needs, the dropping types carry their ability, and on a floor with real units a
// bomb hurts and flings an enemy through the limbs' layer and a Treant's log lands on a head.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "game/weapons/DroppableObject.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Poison.h"
#include "game/weapons/SpawnObjectUnit.h"
#include "game/weapons/SpeedEffect.h"
#include "game/weapons/WaterTorrent.h"
#include "tests/game/units/UnitWorld.h"

namespace {

using game::Movement;

constexpr float STEP = engine::Time::FIXED_STEP;

class BlastContent : public ::testing::Test {
protected:
    engine::Entity* Make(const std::string& path, const glm::vec3& at) {
        engine::TemplateLoad load = world.GetResources().TryLoad(path);
        EXPECT_NE(load.value, nullptr) << path << ": " << load.error;
        if (!load.value) return nullptr;
        return world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // A real unit of `type` on the floor at `at`, out of standby, every entity tagged with its side.
    Movement* Unit(const std::string& type, const glm::vec3& at, game::Teams team) {
        engine::Entity* root = Make("Units/" + type, at);
        if (!root) return nullptr;
        TagAll(*root, std::string(game::TeamTag(team)));
        auto* unit = root->GetComponent<Movement>();
        unit->isStandby = false;
        unit->currTeam = team;
        return unit;
    }
    static void TagAll(engine::Entity& e, const std::string& tag) {
        e.SetTag(tag);
        for (engine::Entity* child : e.Children()) TagAll(*child, tag);
    }

    units_test::UnitWorld unitWorld;
    engine::World& world = unitWorld.world;
};

TEST_F(BlastContent, EveryBlastAndDroppedTemplateLoadsWithWhatItsComponentNeeds) {
    engine::LogCapture log;
    float x = 0.0f;
    auto place = [&](const std::string& path) { return Make(path, {x += 10.0f, 5.0f, 30.0f}); };

    engine::Entity* bomb = place("Weapons/Bomb");
    ASSERT_NE(bomb, nullptr);
    auto* explosion = bomb->GetComponent<game::Explosion>();
    ASSERT_NE(explosion, nullptr);
    // Armed to act on its own: real damage, radius and fuse, not homing, effects that load.
    EXPECT_GT(explosion->damage, 0.0f);
    EXPECT_GT(explosion->radius, 0.0f);
    EXPECT_GT(explosion->durationExplode, 0.0f);
    EXPECT_GT(explosion->knockbackForce, 0.0f);
    EXPECT_FALSE(explosion->isHoming);
    EXPECT_NE(explosion->bigExplosionEffect.Get(), nullptr);
    EXPECT_NE(explosion->smallExplosionEffect.Get(), nullptr);
    EXPECT_NE(bomb->GetComponent<engine::Body>(), nullptr);

    engine::Entity* flask = place("Weapons/PoisonFlask");
    ASSERT_NE(flask, nullptr);
    auto* poison = flask->GetComponent<game::Poison>();
    ASSERT_NE(poison, nullptr);
    EXPECT_GT(poison->poisonDuration, 0.0f);
    EXPECT_NE(poison->poisonEffect.Get(), nullptr);

    engine::Entity* spot = place("Weapons/WaterTorrent");
    ASSERT_NE(spot, nullptr);
    auto* torrent = spot->GetComponent<game::WaterTorrent>();
    ASSERT_NE(torrent, nullptr);
    ASSERT_FALSE(torrent->particles.empty());
    for (const auto& p : torrent->particles) {
        ASSERT_NE(p.Get(), nullptr);
        EXPECT_FALSE(p->IsActivated());  // shown only at the eruption
    }
    ASSERT_NE(torrent->smallParticle.Get(), nullptr);
    EXPECT_TRUE(torrent->smallParticle->IsActivated());

    for (const char* path : {"Weapons/Log", "Weapons/Boulder", "Weapons/Rock", "Weapons/Shell"}) {
        SCOPED_TRACE(path);
        engine::Entity* e = place(path);
        ASSERT_NE(e, nullptr);
        auto* object = e->GetComponent<game::DroppableObject>();
        ASSERT_NE(object, nullptr);
        EXPECT_NE(e->GetComponent<engine::Body>(), nullptr);
        EXPECT_NE(object->particleEffect.Get(), nullptr);
    }
    for (const char* path : {"Weapons/SlowField", "Weapons/SpeedField"}) {
        SCOPED_TRACE(path);
        engine::Entity* e = place(path);
        ASSERT_NE(e, nullptr);
        auto* field = e->GetComponent<game::SpeedEffect>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->increaseSpeed, std::string(path) == "Weapons/SpeedField");
        EXPECT_GT(field->speed, 0.0f);
    }
    world.RunFrame(STEP);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

TEST_F(BlastContent, EveryDroppingTypeCarriesTheDropAbilityAsItsWeapon) {
    const game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    int dropping = 0;
    float z = 0.0f;
    for (int faction = 0; faction < game::UnitDataManager::FACTION_COUNT; ++faction)
        for (const auto& record : *catalogue->Faction(faction)) {
            if (record->weaponFamily != "SpawnObjectUnit") continue;
            const std::string name = record->GetEntity().Name();
            SCOPED_TRACE(name);
            ++dropping;
            Movement* unit = Unit(name, {0.0f, 0.0f, z += 4.0f}, game::Teams::Team1);
            ASSERT_NE(unit, nullptr);
            auto* ability = dynamic_cast<game::SpawnObjectUnit*>(unit->weaponScript.Get());
            ASSERT_NE(ability, nullptr);
            std::shared_ptr<const engine::Template> object = ability->spawnObject.Get();
            ASSERT_NE(object, nullptr);
            engine::Entity* copy = world.Instantiate(*object, {40.0f, 5.0f, z}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            ASSERT_NE(copy, nullptr);
            EXPECT_NE(copy->GetComponent<game::DroppableObject>(), nullptr);
        }
    EXPECT_EQ(dropping, 3);  // Treant, Mortarman, Cyclops
}

// The bomb on its own among real units: the enemy beside it loses the bomb's damage once,
// however many limbs are in the radius, and its limbs fly; an ally beside it is only flung.
TEST_F(BlastContent, ABombAmongRealUnitsHurtsTheEnemyOnceAndFlingsBoth) {
    Movement* enemy = Unit("Swordsman", {1.5f, 0.0f, 0.0f}, game::Teams::Team1);
    Movement* ally = Unit("Swordsman", {-1.5f, 0.0f, 0.0f}, game::Teams::Team2);
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(ally, nullptr);
    unitWorld.Seconds(0.5f);
    const float health = enemy->Health();
    engine::Entity* bomb = Make("Weapons/Bomb", {0.0f, 1.0f, 0.0f});
    ASSERT_NE(bomb, nullptr);
    auto* explosion = bomb->GetComponent<game::Explosion>();
    explosion->durationExplode = 0.0f;       // currTeam stays "Team2": the ally's side
    const float damage = explosion->damage;  // the bomb is gone after its blast
    world.RunFrame(STEP);
    world.RunFrame(STEP);
    EXPECT_FLOAT_EQ(enemy->Health(), health - damage);
    EXPECT_FLOAT_EQ(ally->Health(), health);
    EXPECT_GT(enemy->hip->Velocity().x, 1.0f);  // away from the bomb
    EXPECT_LT(ally->hip->Velocity().x, -1.0f);
    EXPECT_GT(enemy->hip->Velocity().y, 0.5f);  // and up
}

// A Treant drops its log on an enemy's head: it appears above the enemy's status anchor and
// hurts the enemy by the Treant's damage when it lands, once.
TEST_F(BlastContent, ATreantDropsALogOnItsTargetsHead) {
    Movement* treant = Unit("Treant", {-6.0f, 0.0f, 0.0f}, game::Teams::Team1);
    Movement* enemy = Unit("Swordsman", {0.0f, 0.0f, 0.0f}, game::Teams::Team2);
    ASSERT_NE(treant, nullptr);
    ASSERT_NE(enemy, nullptr);
    unitWorld.Seconds(0.3f);
    treant->currentTarget = enemy;
    const float health = enemy->Health();
    auto* ability = dynamic_cast<game::SpawnObjectUnit*>(treant->weaponScript.Get());
    ASSERT_NE(ability, nullptr);
    ability->CanSwing = true;
    ability->Attack();
    engine::Entity* log = nullptr;
    for (int i = 0; i < 60 && !log; ++i) {
        world.RunFrame(STEP);
        log = world.FindEntity("Log");
    }
    ASSERT_NE(log, nullptr);
    const glm::vec3 anchor = enemy->statusPos->WorldPosition();
    EXPECT_NEAR(log->WorldPosition().x, anchor.x, 1e-3f);
    EXPECT_GE(log->WorldPosition().y - anchor.y, 2.0f - 1e-3f);
    EXPECT_LE(log->WorldPosition().y - anchor.y, 2.5f + 1e-3f);
    unitWorld.Seconds(2.5f);
    EXPECT_EQ(world.FindEntity("Log"), nullptr);  // shrunk away
    EXPECT_FLOAT_EQ(enemy->Health(), health - treant->currentUnitData->atkDamage);
}

}  // namespace
