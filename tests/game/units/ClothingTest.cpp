// What a unit wears: clothing bound onto the body's skeleton by bone name, and team colour
// where clothes would be.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshVisual.h"
#include "engine/render/Skin.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/units/BoneCombiner.h"
#include "game/units/Movement.h"
#include "game/units/Naked.h"

namespace {

using engine::Entity;
using engine::render::Skin;

// Builds small skeletons and garments in a bare world and lets a frame run before looking at the
// result, since the components do their work inside the frame. Skeleton() makes the body's bones,
// and Garment() makes a skin on separate bones and points its BoneCombiner at the body. A test
// must therefore build the body first, fill in all settings, and only then call RunFrame().
class Clothing : public ::testing::Test {
protected:
    // A skeleton of bones by name, as the body's Skeleton skin lists them.
    Skin* Skeleton(const std::vector<std::string>& names) {
        Entity* root = world.CreateEntity("Body");
        auto* skin = world.CreateEntity("Skeleton", root)->AddComponent<Skin>();
        for (size_t i = 0; i < names.size(); ++i) {
            Entity* bone = world.CreateEntity(names[i], root);
            // Bones are spread one metre apart along X, so each has a place of its own: Chest at
            // index 1 sits at x = 1.
            bone->SetLocalPosition({float(i), 0.0f, 0.0f});
            skin->bones.emplace_back(bone);
        }
        return skin;
    }
    // A garment authored on bones of its own with these names, one part per bone.
    Skin* Garment(const std::vector<std::string>& names, Skin* target) {
        Entity* cloth = world.CreateEntity("Cloth");
        Entity* ownBones = world.CreateEntity("Bones", cloth);
        auto* skin = cloth->AddComponent<Skin>();
        for (const std::string& name : names) {
            // These share names with the body's bones but are different entities, so a pointer
            // match after the frame shows that the slot was really rebound.
            skin->bones.emplace_back(world.CreateEntity(name, ownBones));
            Entity* part = world.CreateEntity("Part" + name, cloth);
            part->SetLocalPosition({0.0f, 0.5f, 0.0f});  // half a metre above its bone
            skin->parts.emplace_back(part);
        }
        cloth->AddComponent<game::BoneCombiner>()->TargetMeshRenderer = target;
        return skin;
    }

    engine::World world{engine::WorldConfig{}};
};

TEST_F(Clothing, BindsEachBoneByNameAndRidesOnIt) {
    Skin* body = Skeleton({"Hip", "Chest", "Head"});
    // The garment leaves out Hip, so its slot 0 must find body slot 1. Matching by index instead
    // of by name would fail here.
    Skin* cape = Garment({"Chest", "Head"}, body);
    engine::LogCapture log;
    world.RunFrame(0.02f);
    ASSERT_EQ(cape->bones.size(), 2u);
    EXPECT_EQ(cape->bones[0].Get(), body->bones[1].Get());
    EXPECT_EQ(cape->bones[1].Get(), body->bones[2].Get());
    EXPECT_TRUE(log.Lines().empty());
    // The parts follow their new bones, keeping their offsets, turns included.
    Entity* chest = body->bones[1].Get();
    chest->SetLocalPosition({3.0f, 1.0f, 0.0f});
    // A quarter turn about Z takes the part's offset (0, 0.5, 0) to (-0.5, 0, 0). Added to the
    // chest at (3, 1, 0), that gives (2.5, 1, 0).
    chest->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    world.RunFrame(0.02f);
    const glm::vec3 at = cape->parts[0]->WorldPosition();
    EXPECT_NEAR(at.x, 2.5f, 1e-4f);  // 0.5 m "up" in the chest's frame points along -X now
    EXPECT_NEAR(at.y, 1.0f, 1e-4f);
}

TEST_F(Clothing, ABoneTheBodyLacksIsLoggedAndEndsTheBinding) {
    Skin* body = Skeleton({"Hip", "Chest", "Head"});
    // Head comes after the missing Tail although the body has it, so an empty last slot can only
    // mean that the binding stopped.
    Skin* shirt = Garment({"Hip", "Chest", "Tail", "Head"}, body);
    engine::LogCapture log;
    world.RunFrame(0.02f);
    EXPECT_EQ(log.Count("Unable to map bone \"Tail\" to target skeleton."), 1) << testing::PrintToString(log.Lines());
    EXPECT_EQ(log.Lines().size(), 1u);
    // The list keeps its length: slots that were not bound hold null and are not removed. The size
    // is asserted because the lines below index into it.
    ASSERT_EQ(shirt->bones.size(), 4u);
    EXPECT_EQ(shirt->bones[0].Get(), body->bones[0].Get());
    EXPECT_EQ(shirt->bones[1].Get(), body->bones[1].Get());
    EXPECT_EQ(shirt->bones[2].Get(), nullptr);
    EXPECT_EQ(shirt->bones[3].Get(), nullptr) << "the binding stops at the first missing bone";
}

TEST_F(Clothing, NakedShowsTheTeamColourInTheChosenClothingSlots) {
    engine::render::Material blue, red, pants, shirt;
    blue.color = {0, 0, 1, 1};
    red.color = {1, 0, 0, 1};
    pants.color = {0.3f, 0.3f, 0.3f, 1};
    shirt.color = {0.6f, 0.6f, 0.6f, 1};
    const struct { bool noShirt, noPants; } cases[] = {{true, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        Entity* root = world.CreateEntity("Unit");
        auto* mesh = world.CreateEntity("Pelvis", root)->AddComponent<engine::render::MeshVisual>();
        mesh->materials = {blue, blue, blue, pants, shirt};
        auto* unit = root->AddComponent<game::Movement>();
        unit->smr = mesh;
        unit->matTeam1 = blue;
        unit->matTeam2 = red;
        unit->currTeam = game::Teams::Team2;
        auto* naked = root->AddComponent<game::Naked>();
        naked->isNoShirt = c.noShirt;
        naked->isNoPants = c.noPants;
        world.RunFrame(0.02f);
        EXPECT_EQ(mesh->materials[3].color, (c.noPants ? red : pants).color) << c.noShirt << c.noPants;
        EXPECT_EQ(mesh->materials[4].color, (c.noShirt ? red : shirt).color) << c.noShirt << c.noPants;
    }
}

}  // namespace
