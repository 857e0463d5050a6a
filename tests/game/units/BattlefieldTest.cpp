// The unit controller reaches the battle only through the Battlefield interface: with a
// stand-in battle installed, each targeting mode asks its own query with the unit's side.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Battlefield.h"
#include "game/units/Movement.h"
#include "tests/game/units/StandInBattlefield.h"

namespace {

using game::Movement;
using game::Teams;
using Target = game::UnitDataManager::TargetType;

// A battle that answers every query with `answer` and notes what was asked.
class StandInBattle : public units_test::StandInBattlefield {
public:
    // The friend flag is folded into the noted name, so the two modes that share this query can
    // still be told apart.
    Movement* GetClosestTarget(Movement* self, Teams team, bool isFriend) const override {
        return Note(isFriend ? "closest friend" : "closest", team, self);
    }
    Movement* GetFurthestTarget(const engine::Body* self, Teams team) const override {
        // Kept apart from Note(), which takes a Movement and gets null here. No other query
        // touches it, so it is meaningful only right after a furthest query.
        askedBody = self;
        return Note("furthest", team, nullptr);
    }
    Movement* GetRandomTarget(Teams team) const override { return Note("random", team, nullptr); }

    Movement* answer = nullptr;
    // The queries are const in the interface, so what they note has to be mutable.
    mutable std::string asked;
    mutable Teams askedTeam = Teams::Team1;
    mutable const Movement* askedSelf = nullptr;
    mutable const engine::Body* askedBody = nullptr;

private:
    Movement* Note(std::string what, Teams team, const Movement* self) const {
        asked = std::move(what);
        askedTeam = team;
        askedSelf = self;
        return answer;
    }
};

// The finder captures nothing and reads this pointer on each call, so a test can take the battle
// away by nulling it while the finder stays installed.
StandInBattle* standIn = nullptr;

class UnitsAskTheBattlefield : public ::testing::Test {
protected:
    UnitsAskTheBattlefield() {
        engine::AddPhysics(world);
        game::Battlefield::SetFinder([]() -> game::Battlefield* { return standIn; });
        standIn = &battle;
    }
    // The finder is set through a static call and would outlive the test. Clearing it in the
    // destructor body comes before the members go: battle is destroyed first and world after it,
    // so units torn down with the world cannot be led to a dead battle.
    ~UnitsAskTheBattlefield() override {
        standIn = nullptr;
        game::Battlefield::SetFinder(nullptr);
    }

    Movement* Unit(const std::string& name, Teams team) {
        engine::Entity* root = world.CreateEntity(name);
        auto* hip = world.CreateEntity("Hip", root)->AddComponent<engine::Body>();
        hip->kinematic = true;
        auto* unit = root->AddComponent<Movement>();
        unit->hip = hip;
        unit->currTeam = team;
        return unit;
    }

    engine::World world{engine::WorldConfig{}};
    StandInBattle battle;
};

TEST_F(UnitsAskTheBattlefield, EachTargetingModeAsksItsQuery) {
    Movement* enemy = Unit("Enemy", Teams::Team2);
    battle.answer = enemy;
    const struct {
        Target mode;
        const char* query;  // "" : the mode picks no single target
    } cases[] = {{Target::Closest, "closest"},
                 {Target::Furthest, "furthest"},
                 {Target::Random, "random"},
                 {Target::Closest_Friend, "closest friend"},
                 {Target::All, ""},
                 {Target::Unknown, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        Movement* unit = Unit("Asker", Teams::Team2);
        unit->targetType = c.mode;
        // Emptied for each case, so an empty string afterwards proves that no query was made and
        // an old name cannot pass for a new one.
        battle.asked.clear();
        unit->ChangeTarget();
        EXPECT_EQ(battle.asked, c.query);
        // The first character of "" is zero, so All and Unknown expect no target. The unit is new
        // in each case and carries no target over from the one before.
        EXPECT_EQ(unit->currentTarget.Get(), *c.query ? enemy : nullptr);
        // With no query made, the other notes still hold the values of an earlier case.
        if (!*c.query) continue;
        // Team2 differs from the initial value of askedTeam, so the first case cannot pass on the
        // default.
        EXPECT_EQ(battle.askedTeam, Teams::Team2) << "the asker's own side";
        if (c.mode == Target::Closest || c.mode == Target::Closest_Friend) {
            EXPECT_EQ(battle.askedSelf, unit);
        }
        if (c.mode == Target::Furthest) {
            EXPECT_EQ(battle.askedBody, unit->hip.Get());
        }
    }
}

TEST_F(UnitsAskTheBattlefield, WithoutABattleAUnitKeepsNoTarget) {
    // The finder is still installed but now returns null, which is how a unit sees that there is
    // no battle.
    standIn = nullptr;
    Movement* unit = Unit("Alone", Teams::Team1);
    unit->ChangeTarget();
    EXPECT_EQ(unit->currentTarget.Get(), nullptr);
    // Waking up must also work with no battle to ask.
    unit->SetUp();
    EXPECT_FALSE(unit->isStandby);
}

}  // namespace
