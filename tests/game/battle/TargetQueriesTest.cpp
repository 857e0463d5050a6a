// The five target queries over hand-made armies: filters, ties, the self-answer.

#include <gtest/gtest.h>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/battle/BattleSystem.h"
#include "game/units/Movement.h"

namespace {

using game::BattleSystem;
using game::Movement;
using Teams = game::Teams;

// Needs no scene, template or level: the controller is added by hand to a bare entity, and the
// tests fill the two army lists themselves. List order is therefore creation order, which decides
// ties. No frame is ever run, so positions and healths stay exactly as Unit set them.
class TargetQueries : public ::testing::Test {
protected:
    TargetQueries() {
        engine::AddPhysics(world);
        battle = world.CreateEntity("BattleSystem")->AddComponent<BattleSystem>();
    }

    // A unit whose hip body stands at `at`, with the given health out of 100.
    Movement* Unit(std::vector<engine::Ref<Movement>>& army, glm::vec3 at, float health = 100.0f) {
        engine::Entity* root = world.CreateEntity("Unit" + std::to_string(++made));
        engine::Entity* hip = world.CreateEntity("Hip", root);
        // Only the hip is placed, not the root, because the queries measure distance between hips.
        hip->SetWorldPosition(at);
        auto* body = hip->AddComponent<engine::Body>();
        body->kinematic = true;
        auto* unit = root->AddComponent<Movement>();
        unit->hip = body;
        // Full health is set by hand because no frame runs to start the unit; the healer query
        // compares current health with it.
        unit->realHealth = 100.0f;
        unit->SetHealth(health);
        army.emplace_back(unit);
        return unit;
    }

    engine::World world{engine::WorldConfig{}};
    BattleSystem* battle = nullptr;
    int made = 0;
};

// The team passed in is the asker's own, and the search goes through the other army. With no
// candidate the answers differ: the closest query returns the asker, furthest and random return
// null, and the full list is an empty optional. Callers have to tell these apart.
TEST_F(TargetQueries, NearestEnemyWithTiesSelfAnswerAndDeadSkipped) {
    Movement* self = Unit(battle->Team1Stats(), {0, 1, 0});
    EXPECT_EQ(battle->GetClosestTarget(self, Teams::Team1), self) << "no enemy at all: the asker itself";
    EXPECT_EQ(battle->GetFurthestTarget(self->hip.Get(), Teams::Team1), nullptr);
    EXPECT_EQ(battle->GetRandomTarget(Teams::Team1), nullptr);
    EXPECT_FALSE(battle->GetAllTarget(Teams::Team1).has_value());

    // At distance 1 this unit would win every closest search if the dead were not skipped.
    Movement* dead = Unit(battle->Team2Stats(), {1, 1, 0});
    dead->isDead = true;
    Movement* first = Unit(battle->Team2Stats(), {3, 1, 0});
    Movement* tie = Unit(battle->Team2Stats(), {0, 1, 3});  // same distance, later in the list
    Movement* far = Unit(battle->Team2Stats(), {0, 1, -9});
    EXPECT_EQ(battle->GetClosestTarget(self, Teams::Team1), first);
    EXPECT_EQ(battle->GetClosestTarget(first, Teams::Team2), self);
    EXPECT_EQ(battle->GetFurthestTarget(self->hip.Get(), Teams::Team1), far);
    // Leaves first and tie, both at distance 3, so the furthest query also has to settle a tie by
    // list order.
    far->isDead = true;
    EXPECT_EQ(battle->GetFurthestTarget(self->hip.Get(), Teams::Team1), first) << "equal distances: the earlier unit";
    const auto all = battle->GetAllTarget(Teams::Team1);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, (std::vector<Movement*>{first, tie}));

    first->isDead = tie->isDead = true;
    EXPECT_EQ(battle->GetClosestTarget(self, Teams::Team1), self) << "every enemy dead";
    EXPECT_FALSE(battle->GetAllTarget(Teams::Team1).has_value()) << "a wiped-out army gives none, not an empty list";
    EXPECT_EQ(battle->GetRandomTarget(Teams::Team1), nullptr);
}

// The third argument turns the search to the asker's own army and to units below full health. The
// two unhurt friends at 1 and 1.5 are nearer than the hurt one at 6, so distance alone would pick
// wrongly; 99 out of 100 already counts as hurt.
TEST_F(TargetQueries, HealerSkipsItselfAndTheUnhurt) {
    Movement* healer = Unit(battle->Team1Stats(), {0, 1, 0}, 40.0f);  // hurt, but never its own patient
    Unit(battle->Team1Stats(), {1, 1, 0}, 100.0f);                    // full health
    Unit(battle->Team1Stats(), {1.5f, 1, 0}, 130.0f);                 // above full health
    EXPECT_EQ(battle->GetClosestTarget(healer, Teams::Team1, true), healer) << "nobody to heal";
    Movement* hurt = Unit(battle->Team1Stats(), {6, 1, 0}, 99.0f);
    Unit(battle->Team2Stats(), {0.5f, 1, 0}, 10.0f);  // a hurt enemy is not a friend
    EXPECT_EQ(battle->GetClosestTarget(healer, Teams::Team1, true), hurt);
}

// The query walks the army once and adds a unit whenever it is nearer than all before it.
// Distances 8, 2, 12 give the units at 8 and 2, while 12 improves nothing. The last entry is thus
// the nearest, and the result depends on list order.
TEST_F(TargetQueries, ClosestTargetsListsEachNewNearest) {
    Movement* self = Unit(battle->Team1Stats(), {0, 1, 0});
    Movement* far = Unit(battle->Team2Stats(), {8, 1, 0});
    Movement* nearUnit = Unit(battle->Team2Stats(), {2, 1, 0});
    Unit(battle->Team2Stats(), {12, 1, 0});
    EXPECT_EQ(battle->GetClosestTargets(self, Teams::Team1, 5), (std::vector<Movement*>{far, nearUnit}));
    EXPECT_EQ(battle->GetClosestTargets(self, Teams::Team1, 1), (std::vector<Movement*>{far, nearUnit}))
        << "the count asked for does not limit the list";

    // Emptying the list is enough to take an army off the field, as the queries go by the lists.
    // In the new order 2, 8 the first unit is already the nearest, so it stands alone.
    battle->Team2Stats().clear();
    Movement* a = Unit(battle->Team2Stats(), {2, 1, 0});
    Unit(battle->Team2Stats(), {8, 1, 0});
    EXPECT_EQ(battle->GetClosestTargets(self, Teams::Team1, 3), (std::vector<Movement*>{a}));
    battle->Team2Stats().clear();
    EXPECT_TRUE(battle->GetClosestTargets(self, Teams::Team1, 3).empty()) << "the asker is never in the list";
}

TEST_F(TargetQueries, RandomTargetIsAlwaysALivingEnemyAndReachesEach) {
    Unit(battle->Team1Stats(), {0, 1, 0});
    Movement* a = Unit(battle->Team2Stats(), {2, 1, 0});
    Movement* b = Unit(battle->Team2Stats(), {4, 1, 0});
    Unit(battle->Team2Stats(), {6, 1, 0})->isDead = true;
    int seenA = 0, seenB = 0;
    for (int i = 0; i < 200; ++i) {
        Movement* pick = battle->GetRandomTarget(Teams::Team1);
        ASSERT_TRUE(pick == a || pick == b);
        (pick == a ? seenA : seenB)++;
    }
    // With an even draw each unit is expected about 100 times in 200, with a standard deviation
    // near 7, so a bound of 50 leaves ample room for chance while still catching a strongly
    // lopsided pick.
    EXPECT_GT(seenA, 50);
    EXPECT_GT(seenB, 50);
    EXPECT_EQ(battle->GetRandomTarget(static_cast<Teams>(7)), nullptr) << "a side that is neither has no enemies";
}

}  // namespace
