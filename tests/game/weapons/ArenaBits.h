#pragma once

// A test fixture of bare units and props for the tests of the area and dropped objects: a world with the game's
// physics layers, units made of floating limb balls on the limbs' layer, loose crates, and
// effect templates that are plain named entities.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/audio/RegisterAudioComponents.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/Teams.h"
#include "game/units/UnitData.h"
#include "game/weapons/RegisterWeaponComponents.h"
#include "support/TempContent.h"

namespace weapons_test {

inline constexpr float STEP = engine::Time::FIXED_STEP;
inline constexpr int LIMB_LAYER = 9;  // "Units" in the game's layer table

// A unit of floating balls: the hip and any further limbs, each a body of its own with a
// 0.2 m sphere, on the limbs' layer, every entity tagged with the side.
struct Fighter {
    engine::Entity* root = nullptr;
    game::Movement* unit = nullptr;
    std::vector<engine::Body*> limbs;  // limbs[0] is the hip
};

// The fixture of those tests.
class ArenaBits : public ::testing::Test {
protected:
    ArenaBits() {
        engine::RegisterPhysicsComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        game::RegisterWeaponComponents(world.Registry());
        engine::AddPhysics(world);
    }

    // The game's layer table, a scene list, the effect templates "Boom", "BigBoom", "Cloud"
    // (bare entities of those names), "Dust" (tagged "Dust", carrying a DroppableObject, as a
    // visual that does damage itself) and a dropped "Rock" (a 0.2 m ball with a body).
    static engine::WorldConfig Config(const testing_support::TempFolder& folder) {
        folder.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        folder.Write("physics/layers.json",
                     R"({"layers": ["Default", "", "IgnoreRaycast", "", "Water", "UI", "", "", "Ground", "Units",
                                    "Weapons", "Projectiles", "Effects", "Triggers"]})");
        for (const char* name : {"Boom", "BigBoom", "Cloud"})
            folder.Write(std::string("templates/") + name + ".json",
                         std::string(R"({"root": {"name": ")") + name + R"("}})");
        folder.Write("templates/Dust.json",
                     R"({"root": {"name": "Dust", "tag": "Dust", "components": [{"type": "DroppableObject"}]}})");
        folder.Write("templates/Rock.json", R"({"root": {"name": "Rock", "components": [
            {"type": "Body", "mass": 1}, {"type": "SphereCollider", "radius": 0.2}, {"type": "DroppableObject"}]}})");
        engine::WorldConfig config;
        config.contentDir = folder.Path();
        return config;
    }

    // A fighting unit whose hip ball sits at `at`, with `extraLimbs` more balls 0.5 m above it.
    // With `record`, the unit's type says its speed (30) and health.
    Fighter MakeFighter(const std::string& name, game::Teams team, const glm::vec3& at, float health = 100.0f,
                        int extraLimbs = 0, game::UnitData* record = nullptr) {
        Fighter f;
        const std::string tag(game::TeamTag(team));
        engine::World::ConstructionScope scope(world);
        f.root = world.CreateEntity(name);
        f.root->SetWorldPosition(at);
        f.root->SetTag(tag);
        f.root->AddComponent<engine::BodyGroup>();
        for (int i = 0; i <= extraLimbs; ++i) {
            engine::Entity* limb = world.CreateEntity(i == 0 ? "Hip" : "Limb" + std::to_string(i), f.root);
            limb->SetLocalPosition({0.0f, 0.5f * float(i), 0.0f});
            limb->SetTag(tag);
            limb->SetLayer(LIMB_LAYER);
            auto* body = limb->AddComponent<engine::Body>();
            body->affectedByGravity = false;
            limb->AddComponent<engine::SphereCollider>()->radius = 0.2f;
            f.limbs.push_back(body);
        }
        f.unit = f.root->AddComponent<game::Movement>();
        f.unit->hip = f.limbs[0];
        f.unit->isStandby = false;
        f.unit->currTeam = team;
        f.unit->SetHealth(health);
        if (record) {
            record->health = int(health);
            f.unit->currentUnitData = record;
        }
        return f;
    }

    // A loose 1 kg crate (a body with a 0.3 m box) on the limbs' layer, tagged "Untagged".
    engine::Body* MakeCrate(const glm::vec3& at, int layer = LIMB_LAYER) {
        engine::World::ConstructionScope scope(world);
        engine::Entity* e = world.CreateEntity("Crate");
        e->SetWorldPosition(at);
        e->SetLayer(layer);
        auto* body = e->AddComponent<engine::Body>();
        body->affectedByGravity = false;
        e->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.3f);
        return body;
    }

    // A catalogue record for MakeFighter: a type that walks at 30.
    game::UnitData* MakeRecord() {
        engine::Entity* e = world.CreateEntity("Record");
        auto* record = e->AddComponent<game::UnitData>();
        record->movementSpeed = 30.0f;
        return record;
    }

    static void PutHipAt(Fighter& f, const glm::vec3& at) {
        f.root->SetWorldPosition(at - f.limbs[0]->GetEntity().LocalPosition());
    }
    static bool Moving(const engine::Body* body) { return glm::length(body->Velocity()) > 1e-3f; }

    void Frames(int frames) { world.RunFrames(frames, STEP); }
    void RunSeconds(float seconds) { Frames(int(std::lround(seconds / STEP))); }

    testing_support::TempFolder content;
    engine::World world{Config(content)};
};

}  // namespace weapons_test
