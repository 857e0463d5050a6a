#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/RegisterAudioComponents.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/units/Movement.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/UnitDataManager.h"
#include "game/weapons/RegisterWeaponComponents.h"
#include "support/TempContent.h"

namespace units_test {

inline constexpr int GROUND_LAYER = 8;

// A world with the real content, the game's components and physics, and a floor.
struct UnitWorld {
    // Must stay declared before world: members are initialised in this order and Config reads the
    // folder's path. Destruction runs in reverse, so the folder outlives the world.
    testing_support::TempFolder data;
    engine::World world{Config(data)};

    static engine::WorldConfig Config(const testing_support::TempFolder& data) {
        engine::WorldConfig config;
        config.contentDir = RAGTAG_TEST_CONTENT_DIR;
        config.prefsFile = data.Path() / "prefs.json";
        return config;
    }
    UnitWorld() {
        engine::RegisterPhysicsComponents(world.Registry());
        engine::render::RegisterRenderComponents(world.Registry());
        game::RegisterCoreComponents(world.Registry());
        game::RegisterUnitComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        game::RegisterWeaponComponents(world.Registry());
        engine::AddPhysics(world);
        engine::Entity* ground = world.CreateEntity("Ground");
        ground->SetLayer(GROUND_LAYER);
        ground->SetWorldPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {400.0f, 1.0f, 400.0f};
        game::UnitDataManager::Ensure();  // the catalogue units read their records from
    }
    // The unit template `name` at the origin, out of standby; nullptr when it does not load.
    engine::Entity* Unit(const std::string& name) {
        engine::TemplateLoad load = world.GetResources().TryLoad("Units/" + name);
        if (!load.value) return nullptr;
        engine::Entity* root = world.Instantiate(*load.value, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (auto* movement = root->GetComponent<game::Movement>()) movement->isStandby = false;
        return root;
    }
    void Seconds(float s) {
        for (int f = 0; f < int(s / engine::Time::FIXED_STEP + 0.5f); ++f) world.RunFrame(engine::Time::FIXED_STEP);
    }
};

}  // namespace units_test
