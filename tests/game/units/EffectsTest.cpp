// A spawned effect faces where it is told, stays upright, never turns to NaN when its facing
// gives no frame, and goes away on its timer.

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "game/units/Effects.h"
#include "tests/game/units/UnitWorld.h"

namespace {

// Spawns one effect per facing from a loaded template, checks its pose at once, then runs the
// world past its lifetime. Two facings give a usable frame and two do not, and the latter must
// leave the copy unturned.
TEST(Effects, SpawnedEffectFacesItsWayOrStaysUnturnedAndExpires) {
    units_test::UnitWorld floor;
    engine::World& world = floor.world;
    engine::TemplateLoad flash = world.GetResources().TryLoad("Effects/Reflect");
    // The template is dereferenced in every case below, so a failed load has to end the test here.
    ASSERT_TRUE(flash.value);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const struct {
        const char* name;
        glm::vec3 facing;
        glm::vec3 forward;  // where the copy's +Z must point
    } cases[] = {
        {"along x", {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"slanted", {0.0f, 1.0f, -1.0f}, glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f))},
        {"straight up, parallel to up", {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},  // no frame: unturned
        {"no facing", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Entity* copy = game::SpawnEffect(world, *flash.value, {1.0f, 2.0f, 3.0f}, c.facing, up, 0.5f);
        ASSERT_NE(copy, nullptr);
        const glm::quat r = copy->WorldRotation();
        ASSERT_TRUE(std::isfinite(r.w) && std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
        const glm::vec3 forward = r * glm::vec3(0.0f, 0.0f, 1.0f);
        // A dot product above 0.999 allows an error of about 2.5 degrees. Both vectors have unit
        // length, which is why the slanted expectation is normalized.
        EXPECT_GT(glm::dot(forward, c.forward), 0.999f);
        EXPECT_GT((r * up).y, 0.0f) << "upright";
        EXPECT_EQ(copy->WorldPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
        // The raw pointer cannot be used once the copy is destroyed, so its end is watched through
        // a Ref.
        const engine::Ref<engine::Entity> alive(copy);
        // Checked at 0.4 s and 0.6 s, a tenth either side of the 0.5 s lifetime, so frame rounding
        // does not decide the result.
        floor.Seconds(0.4f);
        EXPECT_TRUE(alive.IsAlive());
        floor.Seconds(0.2f);
        EXPECT_FALSE(alive.IsAlive()) << "gone after its half second";
    }
}

}  // namespace
