// The home camera of the small arena: set-up and every restart bring the camera to its mark,
// also when the mark hangs below a turned parent.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Entity.h"
#include "tests/game/battle/SmallArena.h"

namespace {

class CameraHome : public battle_test::SmallArena {
protected:
    // Whether the camera stands on its mark, in place and in world orientation.
    void ExpectHome(const game::BattleSystem& battle) {
        const engine::Entity& camera = battle.cam->GetEntity();
        EXPECT_LT(glm::distance(camera.WorldPosition(), battle.camStart->WorldPosition()), 1e-3f);
        EXPECT_GT(std::abs(glm::dot(camera.WorldRotation(), battle.camStart->WorldRotation())), 0.99999f)
            << "looks along " << camera.Forward().x << " " << camera.Forward().y << " " << camera.Forward().z
            << " instead of " << battle.camStart->Forward().x << " " << battle.camStart->Forward().y << " "
            << battle.camStart->Forward().z;
    }
};

TEST_F(CameraHome, TheGlideEndsOnTheMarkBelowATurnedParent) {
    game::BattleSystem* battle = Open(1);
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->cam.Get(), nullptr);
    ASSERT_NE(battle->camStart.Get(), nullptr);
    world->RunFor(1.2f, 0.02f);
    ExpectHome(*battle);

    // Turned away and sent home again by a restart.
    battle->cam->GetEntity().SetWorldRotation(glm::angleAxis(glm::radians(-70.0f), glm::vec3(0, 1, 0)));
    battle->Restart();
    world->RunFor(1.2f, 0.02f);
    ExpectHome(*battle);
}

}  // namespace
