#include "tools/iconbake/UnitShape.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"

namespace iconbake {
namespace {

using engine::render::MeshVisual;
using engine::render::PrimitiveMesh;

class UnitShapeTest : public ::testing::Test {
protected:
    // A box mesh of `size` centred at `centre` (local to `parent`).
    MeshVisual* Box(const char* name, engine::Entity* parent, glm::vec3 centre, glm::vec3 size) {
        engine::Entity* e = world.CreateEntity(name, parent);
        e->SetLocalPosition(centre);
        e->SetLocalScale(size);
        auto* mesh = e->AddComponent<MeshVisual>();
        mesh->mesh = PrimitiveMesh::Box;
        return mesh;
    }

    engine::World world{engine::WorldConfig{}};
    engine::Entity* root = world.CreateEntity("Unit");
};

float Top(const std::vector<glm::vec3>& points) {
    float y = -1e9f;
    for (const glm::vec3& p : points) y = std::max(y, p.y);
    return y;
}
float Bottom(const std::vector<glm::vec3>& points) {
    float y = 1e9f;
    for (const glm::vec3& p : points) y = std::min(y, p.y);
    return y;
}

// The body is what draws from the body renderer's slots; what sits on the head's bone shows
// whole in the portrait, a spear raised far above the head and the legs below the hip do
// not, and the portrait centres across on the body only.
TEST_F(UnitShapeTest, PortraitFramesTheWaistUpWithHeadgearAndCentresOnTheBody) {
    MeshVisual* torso = Box("Torso", root, {0.0f, 1.35f, 0.0f}, {0.4f, 0.5f, 0.3f});
    engine::Entity* headBone = world.CreateEntity("Head", root);
    headBone->SetLocalPosition({0.0f, 1.8f, 0.0f});
    MeshVisual* head = Box("HeadMesh", headBone, {0.0f, 0.0f, 0.0f}, {0.3f, 0.3f, 0.3f});
    head->slotsFrom = torso;
    MeshVisual* legs = Box("Legs", root, {0.0f, 0.5f, 0.0f}, {0.3f, 1.0f, 0.3f});
    legs->slotsFrom = torso;
    Box("TallHat", headBone, {0.0f, 0.45f, 0.0f}, {0.3f, 0.6f, 0.3f});  // 1.95 .. 2.55
    Box("Spear", root, {0.0f, 2.2f, 0.6f}, {0.05f, 2.0f, 0.05f});       // 1.2 .. 3.2, off to one side
    engine::Entity* hip = world.CreateEntity("Hip", root);
    hip->SetLocalPosition({0.0f, 1.0f, 0.0f});
    auto* movement = root->AddComponent<game::Movement>();
    movement->smr = torso;
    movement->hip = hip->AddComponent<engine::Body>();

    const UnitShape shape = MeasureUnit(*root);
    ASSERT_FALSE(shape.body.empty());
    EXPECT_EQ(shape.all.size(), 5 * shape.body.size() / 3) << "five meshes, three of them body";
    EXPECT_EQ(shape.headgear.size(), shape.body.size() / 3) << "the hat alone sits on the head";
    EXPECT_EQ(shape.held.size(), shape.body.size() / 3) << "the spear alone is held";
    EXPECT_NEAR(shape.bodyTop, 1.95f, 1e-5f);
    EXPECT_NEAR(shape.waist.y, 1.0f, 1e-5f);
    EXPECT_NEAR(Top(IconContent(shape).upright), 3.2f, 1e-5f) << "the icon shows the whole spear";
    EXPECT_NEAR(Bottom(IconContent(shape).upright), 0.0f, 1e-5f);

    const FrameContent portrait = PortraitContent(shape);
    EXPECT_NEAR(Top(portrait.upright), 2.55f, 1e-5f) << "the whole hat, but not the spear's tip";
    EXPECT_NEAR(Bottom(portrait.upright), 1.0f, 1e-5f) << "down to the waist, not the feet";
    for (const glm::vec3& p : portrait.across) EXPECT_LE(std::abs(p.z), 0.15f + 1e-5f) << "the spear is not body";
}

}  // namespace
}  // namespace iconbake
