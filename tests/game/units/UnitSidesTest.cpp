// The two narrow sides between units and weapons, on hand-built units: what a weapon sees of
// a unit (its Combatant side, found from any of its parts) and what a unit hands its weapon
// (its record's statistics), plus the reading of a side from its tag text.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/scene/Entity.h"
#include "game/units/Combatant.h"
#include "game/units/Teams.h"
#include "game/units/UnitData.h"
#include "tests/game/units/HandBuiltUnits.h"

namespace units_test {
namespace {

using game::Combatant;
using game::Movement;
using game::Teams;

class UnitSides : public HandBuiltUnits {};

TEST(TeamText, ReadsOnlyASidesExactTag) {
    const struct {
        std::string_view text;
        std::optional<Teams> team;
    } cases[] = {
        {"Team1", Teams::Team1}, {"Team2", Teams::Team2},  {"team1", std::nullopt}, {"Team3", std::nullopt},
        {"", std::nullopt},      {" Team1", std::nullopt}, {"Team", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::TeamFromText(c.text), c.team);
    }
    for (Teams team : {Teams::Team1, Teams::Team2}) EXPECT_EQ(game::TeamFromText(game::TeamTag(team)), team);
}

TEST_F(UnitSides, AnyPartOfAUnitLeadsToItsCombatantAndNothingElseDoes) {
    Movement* unit = Fighter("Unit", {0, 1, 0});
    engine::Entity* hip = &unit->hip->GetEntity();
    engine::Entity* hand = world.CreateEntity("Hand", world.CreateEntity("Arm", hip));
    engine::Entity* prop = world.CreateEntity("Prop");

    EXPECT_EQ(Combatant::Of(unit->GetEntity()), unit);
    EXPECT_EQ(Combatant::Of(*hip), unit);
    EXPECT_EQ(Combatant::Of(*hand), unit);
    EXPECT_EQ(Combatant::Of(*prop), nullptr);

    world.Destroy(&unit->GetEntity());
    EXPECT_EQ(Combatant::Of(*hand), nullptr) << "a unit being destroyed is passed over at once";
}

TEST_F(UnitSides, TheCombatantSideIsTheUnitsOwnState) {
    Movement* unit = Fighter("Unit", {0, 1, 0}, 100.0f);
    Movement* enemy = Fighter("Enemy", {3, 1, 0});
    unit->currTeam = Teams::Team2;
    unit->currentTarget = enemy;
    Combatant& side = *unit;

    EXPECT_EQ(side.Team(), Teams::Team2);
    EXPECT_EQ(side.Hip(), unit->hip.Get());
    EXPECT_EQ(side.CurrentTarget(), enemy);
    EXPECT_TRUE(side.ClosestEnemies(3).empty()) << "no battle, no list";
    EXPECT_TRUE(side.IsAlive());

    int deaths = 0;
    const engine::Subscription counted = side.DeathEvent().Subscribe([&deaths] { ++deaths; });
    side.DealDamage(40.0f);
    EXPECT_FLOAT_EQ(unit->Health(), 60.0f);
    EXPECT_FALSE(side.IsDead());
    side.DealDamage(60.0f);
    EXPECT_TRUE(side.IsDead());
    EXPECT_TRUE(unit->isDead);
    EXPECT_FALSE(side.IsAlive());
    EXPECT_EQ(deaths, 1);
    side.DealDamage(10.0f);
    EXPECT_EQ(deaths, 1) << "a corpse dies once";
}

TEST_F(UnitSides, AUnitHandsEachFieldOfItsRecordToItsWeapon) {
    engine::Entity* recordEntity = world.CreateEntity("Record");
    auto* record = recordEntity->AddComponent<game::UnitData>();
    record->health = 100;
    record->atkDamage = 17.0f;
    record->knockbackForce = 310.0f;
    record->swingForce = 620.0f;
    record->atkCooldown = 2.5f;
    record->canAttackDirectly = true;
    record->isDetachedWhenDead = true;

    engine::Entity* root = world.CreateEntity("Recorded");
    world.CreateEntity("Hip", root)->AddComponent<engine::Body>()->affectedByGravity = false;
    auto* weapon = root->AddComponent<NotingWeapon>();
    auto* unit = root->AddComponent<Movement>();
    unit->hip = root->Children().front()->GetComponent<engine::Body>();
    unit->weaponScript = weapon;
    unit->currentUnitData = record;
    world.RunFrame(0.0f);

    EXPECT_EQ(weapon->stats.Get(), unit);
    EXPECT_FLOAT_EQ(weapon->StoredDamage(), 17.0f);
    EXPECT_FLOAT_EQ(weapon->knockbackForce, 310.0f);
    EXPECT_FLOAT_EQ(weapon->swordForce, 620.0f);
    EXPECT_FLOAT_EQ(weapon->CooldownDuration, 2.5f);
    EXPECT_FLOAT_EQ(weapon->CooldownSeconds(), 2.5f);
    EXPECT_TRUE(weapon->CanAttackDirectly);
    EXPECT_TRUE(weapon->IsDetachWhenDead);
}

}  // namespace
}  // namespace units_test
