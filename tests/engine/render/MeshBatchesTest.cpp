#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/render/MeshBatches.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using engine::Entity;
using engine::World;
using engine::render::Material;
using engine::render::MeshVisual;
using engine::render::PrimitiveMesh;

namespace {
const Material BLUE{{0.1f, 0.3f, 0.9f, 1.0f}, {0, 0, 0}, 0.5f};
const Material RED{{0.9f, 0.2f, 0.1f, 1.0f}, {0, 0, 0}, 0.5f};
const Material PANTS{{0.2f, 0.2f, 0.3f, 1.0f}, {0, 0, 0}, 0.8f};
const Material POISON{{0.3f, 0.9f, 0.2f, 1.0f}, {0.1f, 0.4f, 0.0f}, 0.5f};

// A unit-like tree: a pelvis holding three slots, and limbs drawn with those slots.
struct Unit {
    Entity* root;
    MeshVisual* pelvis;
};

Unit MakeUnit(World& world, const Material& team, glm::vec3 at) {
    Entity* root = world.CreateEntity("Unit");
    root->SetLocalPosition(at);
    auto* pelvis = root->AddComponent<MeshVisual>();
    pelvis->mesh = PrimitiveMesh::Box;
    pelvis->materials = {team, team, PANTS};
    pelvis->slot = 2;
    const struct {
        PrimitiveMesh mesh;
        int slot;
    } parts[] = {{PrimitiveMesh::Sphere, 0},
                 {PrimitiveMesh::Capsule, 1},
                 {PrimitiveMesh::Capsule, 1},
                 {PrimitiveMesh::Capsule, 2},
                 {PrimitiveMesh::Capsule, 2}};
    for (const auto& p : parts) {
        Entity* limb = world.CreateEntity("Limb", root);
        auto* r = limb->AddComponent<MeshVisual>();
        r->mesh = p.mesh;
        r->slot = p.slot;
        r->slotsFrom = pelvis;
        r->materials.clear();
    }
    return {root, pelvis};
}

// Counts instances whatever batches they fall into, so a lost or doubled renderer changes the sum.
size_t Instances(std::span<const engine::render::MeshBatch> batches) {
    size_t n = 0;
    for (const auto& b : batches) n += b.transforms.size();
    return n;
}
}  // namespace

TEST(MeshBatches, ArmiesBatchByMeshAndDrawnMaterial) {
    World world{engine::WorldConfig{}};
    std::vector<Unit> units;
    for (int i = 0; i < 200; ++i) units.push_back(MakeUnit(world, i % 2 ? RED : BLUE, {i * 1.0f, 0, 0}));

    // One batcher for every frame, as the renderer keeps it: its reused storage must not carry
    // a batch or an instance over from the frame before.
    engine::render::MeshBatcher batcher;
    // The span does not own the batches, so it is assigned anew after each Collect, and iterators
    // into it are used before the next one.
    std::span<engine::render::MeshBatch> batches = batcher.Collect(world);
    // Heads and arms per team; pelvises and legs share the pants across both teams.
    const struct {
        PrimitiveMesh mesh;
        Material material;
        size_t count;
    } expected[] = {{PrimitiveMesh::Box, PANTS, 200},    {PrimitiveMesh::Sphere, BLUE, 100},
                    {PrimitiveMesh::Capsule, BLUE, 200}, {PrimitiveMesh::Capsule, PANTS, 400},
                    {PrimitiveMesh::Sphere, RED, 100},   {PrimitiveMesh::Capsule, RED, 200}};
    // Batches come in the order their mesh and material first appear. Unit 0 is blue and brings
    // the first four; unit 1 is red and adds just its head and arms, since its pelvis and legs
    // join existing batches. The counts sum to 1200, which is 200 units of 6.
    ASSERT_EQ(batches.size(), std::size(expected));
    for (size_t i = 0; i < batches.size(); ++i) {
        EXPECT_EQ(batches[i].mesh, expected[i].mesh) << i;
        EXPECT_EQ(batches[i].material, expected[i].material) << i;
        EXPECT_EQ(batches[i].transforms.size(), expected[i].count) << i;
    }

    // Poisoning one unit's slot 0 recolours only its head, through the shared slots.
    units[0].pelvis->SetMaterial(0, POISON);
    batches = batcher.Collect(world);
    // The blue head batch still holds 99 others, so the poisoned head adds a seventh batch instead
    // of replacing one.
    EXPECT_EQ(batches.size(), 7u);
    const auto poisoned =
        std::find_if(batches.begin(), batches.end(), [](const auto& b) { return b.material == POISON; });
    ASSERT_NE(poisoned, batches.end());
    EXPECT_EQ(poisoned->mesh, PrimitiveMesh::Sphere);
    ASSERT_EQ(poisoned->transforms.size(), 1u);
    // Column 3 of the matrix is the translation; x = 0 identifies unit 0, as unit i stands at x =
    // i.
    EXPECT_FLOAT_EQ(poisoned->transforms[0][3].x, 0.0f);

    // Cured again: back to six batches, the head counted once.
    units[0].pelvis->SetMaterial(0, BLUE);
    batches = batcher.Collect(world);
    ASSERT_EQ(batches.size(), std::size(expected));
    for (size_t i = 0; i < batches.size(); ++i) EXPECT_EQ(batches[i].transforms.size(), expected[i].count) << i;

    // Inactive units are not drawn.
    units[1].root->SetActivated(false);
    // Deactivating the root also drops its five limbs: 199 * 6 = 1194 remain. The one-off function
    // must agree with the reused batcher.
    EXPECT_EQ(Instances(batcher.Collect(world)), 199u * 6u);
    EXPECT_EQ(Instances(engine::render::CollectMeshBatches(world)), 199u * 6u);
}

TEST(MeshBatches, WorldMatrixComposesScaleRotationAndPosition) {
    World world{engine::WorldConfig{}};
    Entity* parent = world.CreateEntity("Parent");
    parent->SetLocalPosition({1, 2, 3});
    parent->SetLocalEulerDegrees({0, 90, 0});
    Entity* child = world.CreateEntity("Child", parent);
    child->SetLocalPosition({0, 0, 2});
    // Uneven scale and an offset expose a wrong order. The corner's z in parent space is 0.5 * 4 +
    // 2 = 4; scaling after the offset would give (0.5 + 2) * 4 = 10.
    child->SetLocalScale({2, 3, 4});
    const glm::mat4 m = engine::render::WorldMatrix(*child);
    const glm::vec3 corner = glm::vec3(m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    const glm::vec3 expected = child->LocalToWorldPoint({0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(corner.x, expected.x, 1e-5f);
    EXPECT_NEAR(corner.y, expected.y, 1e-5f);
    EXPECT_NEAR(corner.z, expected.z, 1e-5f);
}

TEST(MeshBatches, SlotsClampAndGrow) {
    World world{engine::WorldConfig{}};
    auto* r = world.CreateEntity("R")->AddComponent<MeshVisual>();
    r->materials = {BLUE, RED};
    r->slot = 7;
    EXPECT_EQ(r->DrawnMaterial(), RED);
    r->slot = -3;
    EXPECT_EQ(r->DrawnMaterial(), BLUE);
    r->SetMaterial(4, POISON);
    EXPECT_EQ(r->materials.size(), 5u);
    r->materials.clear();
    EXPECT_EQ(r->DrawnMaterial(), Material{});
}

TEST(MeshBatches, TemplatesWriteMaterialsInlineAndShareSlotsByPath) {
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": []})");
    content.Write("templates/Dummy.json", R"({"root": {"name": "Dummy", "children": [
      {"name": "Pelvis", "components": [{"type": "MeshVisual", "mesh": "Box", "slot": 1,
         "materials": [{"color": "#ff0000"}, {"color": "#00ff00", "emission": [1, 0.5, 0], "roughness": 0.2}]}]},
      {"name": "Head", "components": [
        {"type": "MeshVisual", "mesh": "Sphere", "slotsFrom": "Pelvis", "slot": 0, "castShadows": false}]}]}})");
    engine::WorldConfig config;
    config.contentDir = content.Path();
    World world{config};
    engine::render::RegisterRenderComponents(world.Registry());
    auto dummy = world.GetResources().Load("Dummy");
    ASSERT_NE(dummy, nullptr);
    Entity* root = world.Instantiate(*dummy);
    ASSERT_NE(root, nullptr);
    const auto* body = root->Find("Pelvis")->GetComponent<MeshVisual>();
    const auto* head = root->Find("Head")->GetComponent<MeshVisual>();
    EXPECT_EQ(body->DrawnMaterial().color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(body->DrawnMaterial().emission, glm::vec3(1, 0.5f, 0));
    EXPECT_FLOAT_EQ(body->DrawnMaterial().roughness, 0.2f);
    EXPECT_EQ(head->mesh, PrimitiveMesh::Sphere);
    EXPECT_FALSE(head->castShadows);
    // The head draws the pelvis's slot 0.
    EXPECT_EQ(head->DrawnMaterial().color, glm::vec4(1, 0, 0, 1));
}

TEST(RenderSettings, QualityIsClampedAndKeptWithoutAGpu) {
    World world{engine::WorldConfig{}};
    auto& settings = engine::render::RenderSettingsOf(world);
    // Both calls must return the same object, so that a quality set through one reference is seen
    // by everyone using this world's settings.
    EXPECT_EQ(&settings, &engine::render::RenderSettingsOf(world));
    EXPECT_FALSE(settings.HasGpu());
    // Levels are clamped to 0 to 2, so 9 acts as 2 and -1 as 0. Antialiasing starts at level 1 and
    // post-processing at level 2.
    const struct {
        int set, quality;
        bool aa, post;
    } cases[] = {
        {0, 0, false, false}, {1, 1, true, false}, {2, 2, true, true}, {9, 2, true, true}, {-1, 0, false, false}};
    for (const auto& c : cases) {
        settings.SetQuality(c.set);
        EXPECT_EQ(settings.Quality(), c.quality) << c.set;
        EXPECT_EQ(settings.Antialiasing(), c.aa) << c.set;
        EXPECT_EQ(settings.PostProcessing(), c.post) << c.set;
    }
}

TEST(MeshBatches, FineMeshesGoToWhatCoversEnoughOfTheScreen) {
    // 600 px focal length, 28 px threshold: a unit sphere (radius 0.5) is fine up to 10.7 m,
    // a unit capsule (reaching 1 along Y) up to 21.4 m.
    const struct {
        PrimitiveMesh mesh;
        glm::vec3 scale;
        float distance;
        bool fine;
    } cases[] = {
        {PrimitiveMesh::Sphere, {1, 1, 1}, 5, true},        {PrimitiveMesh::Sphere, {1, 1, 1}, 20, false},
        {PrimitiveMesh::Capsule, {1, 1, 1}, 20, true},      {PrimitiveMesh::Capsule, {1, 1, 1}, 30, false},
        {PrimitiveMesh::Sphere, {4, 0.1f, 0.1f}, 30, true}, {PrimitiveMesh::Cylinder, {0.2f, 0.2f, 0.2f}, 5, false},
    };
    // The size on screen is focal length * reach * scale / distance. The stretched sphere counts
    // by its longest axis: 600 * 0.5 * 4 / 30 = 40 px, fine. The small cylinder reaches 1 * 0.2,
    // giving 600 * 0.2 / 5 = 24 px, below the threshold.
    for (const auto& c : cases) {
        std::vector<glm::mat4> transforms(3, glm::mat4(1.0f));
        // Two far-away copies around the case: only the case itself may count as fine.
        transforms[0][3] = glm::vec4(0, 0, 1000, 1);
        transforms[1] = glm::mat4(1.0f);
        transforms[1][0] *= c.scale.x;
        transforms[1][1] *= c.scale.y;
        transforms[1][2] *= c.scale.z;
        transforms[1][3] = glm::vec4(0, 0, c.distance, 1);
        transforms[2][3] = glm::vec4(0, 0, 2000, 1);
        // Reorders the transforms in place and returns how many at the front are fine; the rest
        // are coarse.
        const size_t fine = engine::render::SortByDetail(transforms, c.mesh, glm::vec3(0), 600.0f, 28.0f);
        EXPECT_EQ(fine, c.fine ? 1u : 0u) << static_cast<int>(c.mesh) << " at " << c.distance;
        if (c.fine) {
            // The case started at index 1, so finding it at index 0 shows that it was moved and
            // not merely counted.
            EXPECT_FLOAT_EQ(transforms[0][3].z, c.distance);
        }
    }
}
