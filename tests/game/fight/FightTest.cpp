// Whole fights of real units on real arenas, headless: bodies stay sane, units reach their
// enemies, and battles end with one side wiped out, nobody stuck on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/Component.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "support/Skirmish.h"
#include "support/TempContent.h"

namespace {

using game::Movement;
using game::Teams;
using testing_support::Skirmish;

constexpr float FRAME = Skirmish::FRAME;

// Melee types of several factions, cheap to dear, so a test army mixes reaches and weights.
const std::vector<std::string> MELEE = {"Swordsman", "Peasant", "Pirate", "Recruit", "Cyborg", "Goblin"};

// `perType` of every melee type on each side.
void PlaceMixed(Skirmish& fight, int total) {
    for (int i = 0; i < total; ++i) {
        const std::string& type = MELEE[static_cast<size_t>(i) % MELEE.size()];
        ASSERT_TRUE(fight.Place(Teams::Team1, type, 1)) << type;
        ASSERT_TRUE(fight.Place(Teams::Team2, type, 1)) << type;
    }
}

float TiltDegrees(const engine::Body& hip) {
    const glm::vec3 up = hip.Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

class FightTest : public ::testing::Test {
protected:
    testing_support::TempFolder data;
};

// 100 a side for a minute: no body turns to NaN or flies off faster than 100 m/s, and no
// living unit lies tipped over (hip past 60 degrees) for more than two seconds unless a hit
// in the last two seconds knocked it.
TEST_F(FightTest, BodiesStaySaneInAHundredAside) {
    Skirmish fight(RAGTAG_TEST_CONTENT_DIR, data.Path(), "arena2");
    ASSERT_TRUE(fight.Ready());
    PlaceMixed(fight, 100);
    ASSERT_TRUE(fight.Start());

    struct Watch {
        float health = 0.0f;
        float lastHit = -100.0f;
        float tippedSince = -1.0f;
    };
    std::map<const Movement*, Watch> watch;
    for (const Movement* unit : fight.AllUnits()) watch[unit].health = unit->Health();
    int worstTipped = 0;
    std::string firstBad;
    for (float t = 0.0f; t < 60.0f && firstBad.empty(); t += FRAME) {
        fight.Frame();
        for (const Movement* unit : fight.AllUnits()) {
            for (const auto& body : unit->AllBodies()) {
                if (!body) continue;
                const glm::vec3 p = body->Position(), v = body->Velocity();
                if (!std::isfinite(p.x + p.y + p.z + v.x + v.y + v.z) || glm::length(v) > 100.0f)
                    firstBad = body->GetEntity().Path() + " at " + std::to_string(t) + " s: speed " +
                               std::to_string(glm::length(v));
            }
            Watch& w = watch[unit];
            if (unit->Health() < w.health) w.lastHit = t;
            w.health = unit->Health();
            if (unit->isDead || !unit->hip || !unit->GetEntity().IsActiveInTree()) continue;
            if (TiltDegrees(*unit->hip) > 60.0f && t - w.lastHit > 2.0f) {
                if (w.tippedSince < 0.0f) w.tippedSince = t;
                if (t - w.tippedSince > 2.0f) ++worstTipped;
            } else {
                w.tippedSince = -1.0f;
            }
        }
    }
    EXPECT_EQ(firstBad, "");
    EXPECT_EQ(worstTipped, 0) << "frames in which a living, unhit unit had lain tipped over for 2 s";
}

// Notes, on one limb or weapon of a unit, the first time it touches a part of an enemy (a
// solid contact or its weapon's trigger).
class TouchProbe : public engine::Component {
public:
    RAGTAG_COMPONENT(TouchProbe)
    const Movement* owner = nullptr;
    std::map<const Movement*, bool>* touched = nullptr;

    void OnTouchBegin(const engine::Contact& contact) override { Note(contact); }
    void OnOverlapBegin(const engine::Contact& contact) override { Note(contact); }

private:
    void Note(const engine::Contact& contact) {
        const engine::Entity* other = contact.other.Get();
        const Movement* unit = other ? other->FindInParents<Movement>() : nullptr;
        if (unit && owner && unit->currTeam != owner->currTeam) (*touched)[owner] = true;
    }
};

// Ten a side: within 15 s every unit has touched an enemy with its body or its weapon.
TEST_F(FightTest, EveryUnitTouchesAnEnemyInATenAside) {
    Skirmish fight(RAGTAG_TEST_CONTENT_DIR, data.Path(), "arena1");
    ASSERT_TRUE(fight.Ready());
    PlaceMixed(fight, 10);
    ASSERT_TRUE(fight.Start());
    std::map<const Movement*, bool> touched;
    for (const Movement* unit : fight.AllUnits())
        for (engine::Body* part : unit->GetEntity().FindAllInChildren<engine::Body>(true)) {
            auto* probe = part->GetEntity().AddComponent<TouchProbe>();
            probe->owner = unit;
            probe->touched = &touched;
        }
    fight.Run(15.0f);
    for (const Movement* unit : fight.AllUnits())
        EXPECT_TRUE(touched[unit]) << unit->GetEntity().Path() << " never touched an enemy";
}

// Fifty a side on three arenas: one side is wiped out within three minutes, and no living
// unit with a target ever stands still (under 0.5 m in 10 s) while out of its reach.
TEST_F(FightTest, BattlesEndWithNobodyStuck) {
    for (const char* arena : {"arena1", "arena5", "arena8"}) {
        SCOPED_TRACE(arena);
        Skirmish fight(RAGTAG_TEST_CONTENT_DIR, data.Path(), arena);
        ASSERT_TRUE(fight.Ready());
        PlaceMixed(fight, 50);
        ASSERT_TRUE(fight.Start());
        struct Track {
            glm::vec3 from{0.0f};
            float since = 0.0f;
        };
        std::map<const Movement*, Track> track;
        std::string stuck;
        float t = 0.0f;
        for (; t < 180.0f && fight.Battle().IsFighting(); t += FRAME) {
            fight.Frame();
            for (const Movement* unit : fight.AllUnits()) {
                if (unit->isDead || unit->isStandby || !unit->hip || !unit->GetEntity().IsActiveInTree()) continue;
                Track& k = track[unit];
                const glm::vec3 at = unit->hip->Position();
                const bool fighting = unit->IsNearTarget() || !unit->currentTarget || unit->currentTarget == unit;
                if (fighting || glm::distance(at, k.from) >= 0.5f) {
                    k.from = at;
                    k.since = t;
                } else if (t - k.since > 10.0f && stuck.empty()) {
                    stuck = unit->GetEntity().Path() + " at " + std::to_string(t) + " s";
                }
            }
        }
        EXPECT_FALSE(fight.Battle().IsFighting())
            << "undecided after " << t << " s: blue " << fight.Living(Teams::Team1) << ", red "
            << fight.Living(Teams::Team2);
        EXPECT_TRUE(fight.Living(Teams::Team1) == 0 || fight.Living(Teams::Team2) == 0);
        EXPECT_EQ(stuck, "");
    }
}

// Every unit type of the catalogue that goes for the enemy walks to a distant one at a pace, the biggest bodies too
// (their push is no stronger than a small unit's, so a body too heavy on its feet would stand).
TEST_F(FightTest, EveryUnitTypeWalksToItsEnemy) {
    Skirmish fight(RAGTAG_TEST_CONTENT_DIR, data.Path(), "arena1");
    ASSERT_TRUE(fight.Ready());
    const game::UnitDataManager* catalogue = game::UnitDataManager::Instance();
    ASSERT_NE(catalogue, nullptr);
    std::vector<std::string> types;
    for (const auto* faction :
         {&catalogue->classicUnit, &catalogue->natureUnit, &catalogue->militaryUnits, &catalogue->oceanicUnit,
          &catalogue->technologyUnit, &catalogue->mythicalUnit, &catalogue->secretUnits})
        for (const auto& record : *faction)
            if (record) types.push_back(record->Name());
    ASSERT_GT(types.size(), 40u);
    for (const std::string& type : types) ASSERT_TRUE(fight.Place(Teams::Team1, type, 1, 10)) << type;
    ASSERT_TRUE(fight.Place(Teams::Team2, "Titan", 1));
    Movement* enemy = fight.Units(Teams::Team2).at(0);
    enemy->GetEntity().SetWorldPosition({19.0f, 0.0f, 0.0f});  // far across the field
    ASSERT_TRUE(fight.Start());
    enemy->isStandby = true;  // it waits
    fight.Run(1.0f);
    std::map<const Movement*, glm::vec3> from;
    for (const Movement* unit : fight.Units(Teams::Team1)) from[unit] = unit->hip->Position();
    fight.Run(3.0f);
    for (const Movement* unit : fight.Units(Teams::Team1)) {
        if (unit->currentTarget != enemy) continue;  // healers with nobody hurt stay where they are
        const float pace = glm::distance(unit->hip->Position(), from[unit]) / 3.0f;
        EXPECT_GT(pace, 0.3f) << unit->currentUnitData->Name() << " walks at " << pace << " m/s";
    }
}

}  // namespace
