// How units pick and re-pick their targets in battle, through the battle controller's own
// queries and death counters: the small arena on a level with no enemies, its battle under
// way, and hand-made armies whose hips stand where a test puts them.
// Frames are 1/16 s so that the re-pick clock adds up exactly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/battle/BattleSystem.h"
#include "game/units/Battlefield.h"
#include "game/units/Movement.h"
#include "tests/game/battle/SmallArena.h"

namespace {

using game::BattleSystem;
using game::Movement;
using Teams = game::Teams;
using Target = game::UnitDataManager::TargetType;

constexpr float FRAME = 1.0f / 16.0f;
constexpr int PER_SECOND = 16;

class Targeting : public battle_test::SmallArena {
protected:
    void SetUp() override {
        engine::AddPhysics(*world);
        battle = Open(1);
        ASSERT_NE(battle, nullptr);
        ASSERT_TRUE(battle->Team2Stats().empty());
        battle->isPlacing = false;  // the fight is on
    }

    // A unit in standby whose hip stands (kinematic) at `at`, with `health` out of 100.
    Movement* Unit(Teams team, glm::vec3 at, Target mode = Target::Closest, float health = 100.0f) {
        engine::Entity* root = world->CreateEntity(std::string(game::TeamTag(team)) + "-" + std::to_string(++made));
        engine::Entity* hip = world->CreateEntity("Hip", root);
        hip->SetWorldPosition(at);
        auto* body = hip->AddComponent<engine::Body>();
        body->kinematic = true;
        auto* unit = root->AddComponent<Movement>();
        unit->hip = body;
        unit->SetHealth(100.0f);
        (team == Teams::Team1 ? battle->Team1Stats() : battle->Team2Stats()).emplace_back(unit);
        world->RunFrame(0.0f);  // started: full health 100
        unit->SetHealth(health);
        unit->targetType = mode;
        return unit;
    }

    // The start button: both armies take their sides and wake up, each picking a target.
    void Start() {
        battle->StartGame();
        for (const auto& unit : battle->Team1Stats()) ASSERT_FALSE(unit->isStandby);
    }

    static void MoveTo(Movement* unit, glm::vec3 at) { unit->hip->GetEntity().SetWorldPosition(at); }
    static void Kill(Movement* unit) {
        unit->DealDamage(1000.0f);
        ASSERT_TRUE(unit->isDead);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world->RunFrame(FRAME);
    }

    BattleSystem* battle = nullptr;
    int made = 0;
};

// A Closest unit takes the nearest enemy at battle start, again on its first active frame,
// and then once a second, whichever enemy is nearest at that moment.
TEST_F(Targeting, ClosestRepicksOnItsFirstActiveFrameAndThenOncePerSecond) {
    Movement* seeker = Unit(Teams::Team1, {0, 1, 0});
    Movement* a = Unit(Teams::Team2, {5, 1, 0});
    Movement* b = Unit(Teams::Team2, {8, 1, 0});
    Start();
    EXPECT_EQ(seeker->currentTarget.Get(), a);
    MoveTo(b, {3, 1, 0});
    Frames(1);
    EXPECT_EQ(seeker->currentTarget.Get(), b) << "the first active frame picks again";

    MoveTo(a, {2, 1, 0});
    for (int f = 1; f < PER_SECOND; ++f) {
        Frames(1);
        ASSERT_EQ(seeker->currentTarget.Get(), b) << "frame " << f << " of the second";
    }
    Frames(1);
    EXPECT_EQ(seeker->currentTarget.Get(), a);

    // A dead target is kept until the next pick.
    Kill(a);
    Frames(PER_SECOND - 1);
    EXPECT_EQ(seeker->currentTarget.Get(), a);
    Frames(1);
    EXPECT_EQ(seeker->currentTarget.Get(), b);
}

// Furthest, Random and Closest_Friend units keep their target however the field changes,
// and pick again only once it has died.
TEST_F(Targeting, FurthestRandomAndFriendKeepTheirTargetUntilItDies) {
    for (const Target mode : {Target::Furthest, Target::Random, Target::Closest_Friend}) {
        SCOPED_TRACE(static_cast<int>(mode));
        battle->Team1Stats().clear();
        battle->Team2Stats().clear();
        const bool friendly = mode == Target::Closest_Friend;
        const Teams candidates = friendly ? Teams::Team1 : Teams::Team2;
        Movement* seeker = Unit(Teams::Team1, {0, 1, 0}, mode);
        Movement* near = Unit(candidates, {-4, 1, 0}, Target::Closest, 50.0f);  // in the list after the seeker,
        Movement* far = Unit(candidates, {-9, 1, 0}, Target::Closest, 50.0f);   // still hurt when it picks
        if (friendly) Unit(Teams::Team2, {40, 1, 0});  // an enemy far off, so the battle can start
        Start();  // wakes everyone at full health: the friends are hurt again for the healer
        near->SetHealth(50.0f);
        far->SetHealth(50.0f);
        Movement* first = seeker->currentTarget.Get();
        ASSERT_TRUE(first == near || first == far);
        if (mode == Target::Furthest) {
            EXPECT_EQ(first, far);
        }
        if (friendly) {
            EXPECT_EQ(first, near);
        }
        Movement* other = first == near ? far : near;

        // The other one comes close, then goes far away: no matter.
        MoveTo(other, {1, 1, 0});
        Frames(2 * PER_SECOND);
        EXPECT_EQ(seeker->currentTarget.Get(), first);
        MoveTo(other, {-30, 1, 0});
        Frames(2 * PER_SECOND);
        EXPECT_EQ(seeker->currentTarget.Get(), first);

        Kill(first);
        Frames(1);
        EXPECT_EQ(seeker->currentTarget.Get(), other);
        EXPECT_FALSE(seeker->isStandby);
    }
}

// An All unit refreshes its nearest target and its list of the living enemies exactly on the
// frames after an enemy died: not when the field changes, nor when a friend dies.
TEST_F(Targeting, AllRefreshesExactlyWhenAnEnemyDies) {
    Movement* seeker = Unit(Teams::Team1, {0, 1, 0}, Target::All);
    Movement* friendUnit = Unit(Teams::Team1, {-2, 1, 0});
    Movement* r1 = Unit(Teams::Team2, {5, 1, 0});
    Movement* r2 = Unit(Teams::Team2, {8, 1, 0});
    Movement* r3 = Unit(Teams::Team2, {12, 1, 0});
    Start();
    EXPECT_EQ(seeker->currentTarget.Get(), nullptr) << "an All unit picks on its first frame";
    Frames(1);
    EXPECT_EQ(seeker->currentTarget.Get(), r1);
    const auto living = [&] {
        std::vector<Movement*> out;
        for (const auto& unit : seeker->allTarget) out.push_back(unit.Get());
        return out;
    };
    EXPECT_EQ(living(), (std::vector<Movement*>{r1, r2, r3}));

    MoveTo(r3, {1, 1, 0});
    Kill(friendUnit);
    Frames(2 * PER_SECOND);
    EXPECT_EQ(seeker->currentTarget.Get(), r1) << "no enemy died";
    EXPECT_EQ(living().size(), 3u);

    Kill(r2);
    EXPECT_EQ(seeker->currentTarget.Get(), r1);
    Frames(1);
    EXPECT_EQ(seeker->currentTarget.Get(), r3);
    EXPECT_EQ(living(), (std::vector<Movement*>{r1, r3}));
    EXPECT_FALSE(seeker->isStandby);

    Kill(r1);
    Kill(r3);
    Frames(1);
    EXPECT_TRUE(seeker->isStandby) << "no enemy lives";
}

// The last enemy dies: Random, Furthest and All units go to standby (the first two with
// themselves as target); a Closest unit takes itself at its next pick and stays active.
TEST_F(Targeting, WhenTheLastEnemyDiesOnlyAClosestUnitStaysActive) {
    const struct {
        Target mode;
        bool standby;
        bool selfTarget;
    } cases[] = {
        {Target::Random, true, true},
        {Target::Furthest, true, true},
        {Target::All, true, false},
        {Target::Closest, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        battle->Team1Stats().clear();
        battle->Team2Stats().clear();
        Movement* seeker = Unit(Teams::Team1, {0, 1, 0}, c.mode);
        Movement* enemy = Unit(Teams::Team2, {6, 1, 0});
        Start();
        Frames(1);
        ASSERT_EQ(seeker->currentTarget.Get(), enemy);
        Kill(enemy);
        Frames(PER_SECOND);
        EXPECT_EQ(seeker->isStandby, c.standby);
        if (c.selfTarget) {
            EXPECT_EQ(seeker->currentTarget.Get(), seeker);
        }
        Frames(2 * PER_SECOND);
        EXPECT_EQ(seeker->isStandby, c.standby) << "and stays so";
    }
}

}  // namespace
