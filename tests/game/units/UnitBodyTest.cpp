// Every unit body of the real content stands on its own feet: placed on a floor in standby
// and woken at once, it loads without a log line, and after five seconds of physics its hip
// and head are about as high as they started, the hip still points up and no limb has swung
// out of its rest pose. The joints give a little under the body's weight (the hip settles
// 3-4 % of its height in the first half second and stays there), hence a band relative to
// each body's size.
// A standby army is held: every body stays exactly where it was placed for a minute, and
// SetUp lets it go.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/units/Movement.h"
#include "game/units/RegisterUnitComponents.h"
#include "game/units/UnitDataManager.h"
#include "support/TempContent.h"
#include "tests/game/units/UnitWorld.h"

namespace {

const std::filesystem::path CONTENT = RAGTAG_TEST_CONTENT_DIR;

constexpr float SPACING = 3.0f;                 // between units along Z: wider than the widest body
constexpr float SECONDS = 5.0f;                 // standing time
constexpr float HEIGHT_BAND = 0.06f;            // fraction of its start height the hip or head may settle
constexpr float MAX_TILT_DEGREES = 5.0f;        // hip up-axis from the vertical
constexpr float MAX_LIMB_TURN_DEGREES = 10.0f;  // any limb from its authored rotation

struct Standing {
    std::string name;
    engine::Entity* root = nullptr;
    engine::Entity* head = nullptr;
    game::Movement* movement = nullptr;
    float hipStart = 0.0f, headStart = 0.0f;
    std::vector<std::pair<engine::Body*, glm::quat>> limbs;  // with their start rotations
};

// Every template in templates/Units/, the shared body first.
std::vector<std::string> UnitTemplates() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(CONTENT / "templates" / "Units"))
        if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return (a == "Humanoid") != (b == "Humanoid") ? a == "Humanoid" : a < b;
    });
    return names;
}

using units_test::UnitWorld;

TEST(UnitBodies, EveryTemplateLoadsAndStandsUprightOnItsOwn) {
    UnitWorld unitWorld;
    engine::World& world = unitWorld.world;
    ASSERT_NE(game::UnitDataManager::Instance(), nullptr);

    engine::LogCapture log;  // loading, creating and standing say nothing
    const std::vector<std::string> names = UnitTemplates();
    ASSERT_GT(names.size(), 1u);
    std::vector<Standing> units;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        engine::TemplateLoad load = world.GetResources().TryLoad("Units/" + names[i]);
        ASSERT_NE(load.value, nullptr) << load.error;
        const glm::vec3 at(0.0f, 0.0f, SPACING * float(i));
        Standing s;
        s.name = names[i];
        s.root = world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(s.root, nullptr);
        s.movement = s.root->GetComponent<game::Movement>();
        ASSERT_NE(s.movement, nullptr);
        ASSERT_NE(s.movement->hip.Get(), nullptr);
        EXPECT_TRUE(s.movement->isStandby);
        for (engine::Body* body : s.root->FindAllInChildren<engine::Body>()) {
            if (body->GetEntity().Name() == "Head") s.head = &body->GetEntity();
            s.limbs.emplace_back(body, body->GetEntity().WorldRotation());
        }
        ASSERT_NE(s.head, nullptr);
        s.hipStart = s.movement->hip->GetEntity().WorldPosition().y;
        s.headStart = s.head->WorldPosition().y;
        s.movement->SetUp();  // the body carries itself, not the standby hold
        units.push_back(s);
    }

    const int frames = int(SECONDS / engine::Time::FIXED_STEP + 0.5f);
    for (int f = 0; f < frames; ++f) world.RunFrame(engine::Time::FIXED_STEP);
    for (const std::string& line : log.Lines()) ADD_FAILURE() << line;

    for (const Standing& s : units) {
        SCOPED_TRACE(s.name);
        const engine::Entity& hip = s.movement->hip->GetEntity();
        EXPECT_NEAR(hip.WorldPosition().y, s.hipStart, HEIGHT_BAND * s.hipStart);
        EXPECT_NEAR(s.head->WorldPosition().y, s.headStart, HEIGHT_BAND * s.headStart);
        const glm::vec3 up = hip.WorldRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_GT(up.y, std::cos(glm::radians(MAX_TILT_DEGREES)));
        for (const auto& [body, start] : s.limbs) {
            const float turned = glm::degrees(glm::angle(glm::inverse(start) * body->GetEntity().WorldRotation()));
            EXPECT_LT(std::min(turned, 360.0f - turned), MAX_LIMB_TURN_DEGREES) << body->GetEntity().Name();
        }
    }
}

}  // namespace

namespace {

// A standby army of every template, four of each in a crowd, the red ones turned round.
TEST(UnitBodies, StandbyArmyStaysExactlyWherePlacedForAMinuteAndSetUpLetsItGo) {
    UnitWorld unitWorld;
    engine::World& world = unitWorld.world;
    const std::vector<std::string> names = UnitTemplates();
    ASSERT_GT(names.size(), 1u);
    struct Placed {
        engine::Body* body;
        glm::vec3 position;
        glm::quat rotation;
    };
    std::vector<game::Movement*> army;
    std::vector<Placed> bodies;
    for (size_t i = 0; i < names.size() * 4; ++i) {
        engine::TemplateLoad load = world.GetResources().TryLoad("Units/" + names[i % names.size()]);
        ASSERT_NE(load.value, nullptr) << load.error;
        const glm::vec3 at(SPACING * float(i % 8), 0.0f, SPACING * float(i / 8));
        engine::Entity* root = world.Instantiate(*load.value, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        ASSERT_NE(root, nullptr);
        auto* movement = root->GetComponent<game::Movement>();
        ASSERT_NE(movement, nullptr);
        movement->isLookingLeft = i % 2 == 1;
        army.push_back(movement);
        for (engine::Body* body : root->FindAllInChildren<engine::Body>())
            bodies.push_back({body, body->GetEntity().WorldPosition(), body->GetEntity().WorldRotation()});
    }
    const auto farthest = [&] {
        float moved = 0.0f;
        for (const Placed& p : bodies) moved = std::max(moved, glm::length(p.body->Position() - p.position));
        return moved;
    };

    const int minute = int(60.0f / engine::Time::FIXED_STEP + 0.5f);
    for (int f = 0; f < minute; ++f) world.RunFrame(engine::Time::FIXED_STEP);
    EXPECT_LT(farthest(), 0.001f);
    for (const Placed& p : bodies) {
        SCOPED_TRACE(p.body->GetEntity().Path());
        EXPECT_TRUE(p.body->IsHeld());
        EXPECT_TRUE(p.body->IsAsleep());
        EXPECT_LT(glm::angle(glm::inverse(p.rotation) * p.body->Rotation()), 0.001f);
    }

    for (game::Movement* unit : army) unit->SetUp();
    for (const Placed& p : bodies) {
        EXPECT_FALSE(p.body->IsHeld());
        EXPECT_FALSE(p.body->IsAsleep());
    }
    // Let go, the bodies move under their own joints (they settle a few centimetres) and
    // the red ones turn round as their hips are told to.
    for (int f = 0; f < 50; ++f) world.RunFrame(engine::Time::FIXED_STEP);
    EXPECT_GT(farthest(), 0.001f);
    for (game::Movement* unit : army) {
        if (!unit->isLookingLeft) continue;
        const glm::vec3 forward = unit->hip->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_LT(forward.z, 0.0f) << unit->GetEntity().Name();
    }
}

}  // namespace
