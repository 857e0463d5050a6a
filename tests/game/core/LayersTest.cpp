// The layer constants the code uses against the game's layer table in content: each names the
// layer at its index, and the table names no layer the constants leave out.

#include "game/core/Layers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Log.h"

namespace {

TEST(LayersTest, EveryConstantNamesItsLayerInTheContentTable) {
    engine::LogCapture log;
    const engine::CollisionMatrix matrix =
        engine::CollisionMatrix::Load(std::string(RAGTAG_TEST_CONTENT_DIR) + "/physics/layers.json");
    ASSERT_TRUE(log.Lines().empty()) << log.Lines().front();

    std::set<int> declared;
    for (const game::PhysicsLayer& layer : game::layer::ALL) {
        EXPECT_EQ(matrix.Name(layer.index), layer.name) << "layer " << layer.index;
        EXPECT_EQ(matrix.IndexOf(layer.name), layer.index) << layer.name;
        EXPECT_TRUE(declared.insert(layer.index).second) << "layer " << layer.index << " declared twice";
    }
    for (int index = 0; index < engine::CollisionMatrix::LAYER_COUNT; ++index) {
        if (matrix.Name(index).empty()) continue;
        EXPECT_TRUE(declared.count(index))
            << "content names layer " << index << " \"" << matrix.Name(index) << "\", which has no constant";
    }
}

// The pairs the game relies on: limbs stand on the ground, effects pass through limbs, and the
// camera's probe meets nothing but the ground.
TEST(LayersTest, TheContentMatrixKeepsTheGamesPairs) {
    const engine::CollisionMatrix matrix =
        engine::CollisionMatrix::Load(std::string(RAGTAG_TEST_CONTENT_DIR) + "/physics/layers.json");
    using namespace game::layer;
    EXPECT_TRUE(matrix.Collides(UNITS.index, GROUND.index));
    EXPECT_FALSE(matrix.Collides(EFFECTS.index, UNITS.index));
    EXPECT_TRUE(matrix.Collides(CAMERA.index, GROUND.index));
    for (const game::PhysicsLayer& other : {DEFAULT, UNITS, WEAPONS, PROJECTILES, EFFECTS, TRIGGERS, CAMERA})
        EXPECT_FALSE(matrix.Collides(CAMERA.index, other.index)) << other.name;
}

}  // namespace
