#pragma once

// A headless world with physics and no battle (over a content folder of its own), and units built by hand: a root with
// the unit controller over one hip body that floats (no gravity, no damping, no colliders), so every change of its
// velocity comes from the controller. The hip's joint drives nothing: only its target rotation is read. Frames are 1/16
// s, a binary fraction, so timers add up exactly.

#include <gtest/gtest.h>

#include <string>

#include <glm/vec3.hpp>

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SteadyForce.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/units/Battlefield.h"
#include "game/units/Movement.h"
#include "game/weapons/WeaponParent.h"
#include "support/TempContent.h"

namespace units_test {

// A weapon that only notes how often its owner asked it to attack.
class NotingWeapon : public game::WeaponParent {
public:
    RAGTAG_COMPONENT(NotingWeapon)
    void Attack() override { ++attackRequests; }
    void WhenAttack() override {}
    int attackRequests = 0;
};

class HandBuiltUnits : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 16.0f;

    HandBuiltUnits() {
        game::Battlefield::SetFinder(nullptr);  // no battle: targets stay as a test sets them
        engine::AddPhysics(world);
        engine::Tweens(world);
    }

    // A unit in standby whose hip floats at `at`, with `health` and the team's looks. Runs
    // one frame so it has started; SetUp() wakes it.
    game::Movement* Unit(const std::string& name, glm::vec3 at, float health = 100.0f) {
        engine::Entity* root = world.CreateEntity(name);
        root->SetWorldPosition({at.x, 0.0f, at.z});
        engine::Entity* hipEntity = world.CreateEntity("Hip", root);
        hipEntity->SetWorldPosition(at);
        auto* hip = hipEntity->AddComponent<engine::Body>();
        hip->affectedByGravity = false;
        hip->angularDamping = 0.0f;
        hipEntity->AddComponent<engine::SteadyForce>()->force = weight;
        auto* joint = hipEntity->AddComponent<engine::DriveJoint>();
        joint->moveX = joint->moveY = joint->moveZ = engine::JointMotion::Free;
        auto* body = hipEntity->AddComponent<engine::render::MeshVisual>();
        body->materials = {BLUE, BLUE, BLUE, PANTS, SHIRT};
        auto* animator = root->AddComponent<engine::Animator>();
        auto* weapon = root->AddComponent<NotingWeapon>();
        auto* unit = root->AddComponent<game::Movement>();
        unit->hip = hip;
        unit->hipJoint = joint;
        unit->smr = body;
        unit->matTeam1 = BLUE;
        unit->matTeam2 = RED;
        unit->matPoison = POISON;
        unit->targetAnimator = animator;
        unit->weaponScript = weapon;
        unit->SetHealth(health);
        world.RunFrame(0.0f);  // starts it: its full health is the health it has now
        return unit;
    }

    // A started unit, awake for battle.
    game::Movement* Fighter(const std::string& name, glm::vec3 at, float health = 100.0f) {
        game::Movement* unit = Unit(name, at, health);
        unit->SetUp();
        return unit;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(FRAME);
    }

    static NotingWeapon& WeaponOf(game::Movement& unit) { return static_cast<NotingWeapon&>(*unit.weaponScript); }
    static bool Walking(const game::Movement& unit) { return unit.targetAnimator->Flag("Walk"); }
    static const engine::render::Material& Slot(const game::Movement& unit, int slot) {
        return unit.smr->materials.at(slot);
    }

    inline static const engine::render::Material BLUE{{0.2f, 0.4f, 0.9f, 1.0f}};
    inline static const engine::render::Material RED{{0.9f, 0.2f, 0.2f, 1.0f}};
    inline static const engine::render::Material POISON{{0.3f, 0.9f, 0.2f, 1.0f}};
    inline static const engine::render::Material PANTS{{0.3f, 0.3f, 0.3f, 1.0f}};
    inline static const engine::render::Material SHIRT{{0.6f, 0.6f, 0.6f, 1.0f}};

    static engine::WorldConfig Config(const testing_support::TempFolder& folder) {
        engine::WorldConfig config;
        config.contentDir = folder.Path();
        config.prefsFile = folder.Path() / "prefs.json";
        return config;
    }

    // A content folder with no scenes, for templates a test writes for itself.
    struct Content : testing_support::TempFolder {
        Content() { Write("scenes/scenes.json", R"({"scenes": []})"); }
    };

    Content content;
    engine::World world{Config(content)};
    glm::vec3 weight{0.0f};  // the authored steady force of the hip of units built from now on
};

}  // namespace units_test
