// Whole fights of throwing units on a real arena: projectiles come and go at the rate the
// launchers allow and are all gone once the shooting stops.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/weapons/Spear.h"
#include "game/weapons/Throwable.h"
#include "support/Skirmish.h"
#include "support/TempContent.h"

namespace {

using game::Teams;
using testing_support::Skirmish;

constexpr float FRAME = Skirmish::FRAME;

// 200 archers a side for 120 s of game time. A launcher throws at most once per cooldown plus
// its shortest wind-up, and a projectile lives at most its flight life plus its stuck time
// (one second more when it was switched off on the way), so the live projectiles never
// outnumber the archers times the throws that fit into one projectile's life. Once nobody
// shoots, every projectile and every impact effect is gone within that life.
TEST(RangedFightTest, ProjectilesOfTwoHundredArchersASideStayWithinTheThrowRateAndAllGo) {
    testing_support::TempFolder data;
    Skirmish fight(RAGTAG_TEST_CONTENT_DIR, data.Path(), "arena2");
    ASSERT_TRUE(fight.Ready());
    constexpr int PER_SIDE = 200;
    ASSERT_TRUE(fight.Place(Teams::Team1, "Archer", PER_SIDE));
    ASSERT_TRUE(fight.Place(Teams::Team2, "Archer", PER_SIDE));
    ASSERT_TRUE(fight.Start());

    const auto* launcher = dynamic_cast<const game::Spear*>(fight.Units(Teams::Team1).front()->weaponScript.Get());
    ASSERT_NE(launcher, nullptr);
    const auto arrow = launcher->spearObject.Get();
    ASSERT_NE(arrow, nullptr);
    engine::Entity* sample = fight.World().Instantiate(*arrow);
    const game::Throwable* sampleArrow = sample->GetComponent<game::Throwable>();
    ASSERT_NE(sampleArrow, nullptr);
    const float life = sampleArrow->lifeTimer + sampleArrow->hitTimer + 1.0f;
    fight.World().Destroy(sample);
    const float interval = launcher->CooldownDuration + launcher->MinimalDelay;
    const int bound = 2 * PER_SIDE * (int(std::floor(life / interval)) + 1);

    std::vector<engine::Ref<game::Throwable>> seen;
    size_t mostAlive = 0;
    float lastSeen = 0.0f;
    float t = 0.0f;
    for (; t < 120.0f; t += FRAME) {
        fight.Frame();
        const std::vector<game::Throwable*> alive = fight.World().FindAllActive<game::Throwable>();
        mostAlive = std::max(mostAlive, alive.size());
        if (!alive.empty()) lastSeen = t;
        for (game::Throwable* p : alive)
            if (std::none_of(seen.begin(), seen.end(), [p](const auto& s) { return s.Get() == p; }))
                seen.emplace_back(p);
        ASSERT_LE(alive.size(), size_t(bound)) << "at " << t << " s";
    }
    const int blue = fight.Living(Teams::Team1), red = fight.Living(Teams::Team2);
    std::cout << "thrown " << seen.size() << ", at most " << mostAlive << " alive (bound " << bound
              << "), survivors blue " << blue << ", red " << red << ", last projectile at " << lastSeen << " s\n";
    EXPECT_GT(seen.size(), size_t(2 * PER_SIDE));  // every archer shot, most of them often
    EXPECT_LT(blue + red, 2 * PER_SIDE);           // and the arrows killed
    // A side still standing has nobody to shoot at: every projectile ends within its life.
    ASSERT_TRUE(blue == 0 || red == 0) << "after 120 s both sides still stand";
    for (float wait = 0.0f; wait < life + 0.5f; wait += FRAME) fight.Frame();
    EXPECT_TRUE(fight.World().FindAllActive<game::Throwable>().empty());
    for (const auto& p : seen) EXPECT_EQ(p.Get(), nullptr);
    for (const char* effect : {"ProjectileHit", "SoupSplash"}) EXPECT_EQ(fight.World().FindEntity(effect), nullptr);
}

}  // namespace
