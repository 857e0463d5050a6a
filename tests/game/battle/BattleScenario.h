#pragma once

// A battle arena of the real content, run headless with fixed frames, with taps on world
// points through the real placement ray.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/BattleSystem.h"
#include "game/battle/PlacementInput.h"
#include "game/battle/UnitBar.h"
#include "game/core/Database.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "game/weapons/WeaponParent.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace battle_test {

enum class Mode { Campaign, Sandbox, Endless };

// Points of the blue and the red area in view of the home camera, clear of the screen's bars.
inline const glm::vec3 BLUE_A{-7.0f, 0.0f, -3.0f};
inline const glm::vec3 BLUE_B{-8.0f, 0.0f, 2.0f};
inline const glm::vec3 BLUE_C{-5.0f, 0.0f, 5.0f};
inline const glm::vec3 RED_A{7.0f, 0.0f, 1.0f};
inline const glm::vec3 RED_B{8.0f, 0.0f, -3.0f};

// Places of some types on the classic faction's unit bar.
inline constexpr int PEASANT = 0, SWORDSMAN = 1, PRIEST = 4;

// The concrete side of a unit's weapon, whose rhythm fields tests set.
inline game::WeaponParent& WeaponOf(const game::Movement& unit) {
    return static_cast<game::WeaponParent&>(*unit.weaponScript);
}

class BattleScenario : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.02f;

    // Loads the arena in the mode (campaign level `level`) and lets the camera settle.
    void Open(const std::string& arena, Mode mode, int level = 0, float settleSeconds = 1.2f) {
        world = testing_support::HeadlessGame(RAGTAG_TEST_CONTENT_DIR, data.Path());
        db = game::Database::Instance();
        ASSERT_NE(db, nullptr);
        db->IsSandbox = mode == Mode::Sandbox;
        db->IsEndless = mode == Mode::Endless;
        db->continueLevel = level;
        ASSERT_TRUE(world->LoadScene(arena));
        world->input.pointerPresent = true;
        world->RunFrame(FRAME);
        battle = game::BattleSystem::Instance();
        ASSERT_NE(battle, nullptr) << arena << " has no battle controller";
        Run(settleSeconds);
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) world->RunFrame(FRAME);
    }

    // One frame with the primary button going down over the screen pixel of a world point.
    void Tap(const glm::vec3& point) {
        const engine::render::Camera* cam = battle->cam.Get();
        ASSERT_NE(cam, nullptr);
        const glm::vec3 pixel = cam->WorldToScreen(point, world->input.screenSize);
        ASSERT_GT(pixel.z, 0.0f) << "the point is behind the camera";
        TapPixel({pixel.x, pixel.y});
    }

    // One frame with the primary button going down over a screen pixel, one with it going up.
    void TapPixel(const glm::vec2& pixel) {
        world->input.pointer = pixel;
        world->input.primaryDown = true;
        world->input.primaryHeld = true;
        world->RunFrame(FRAME);
        world->input.primaryHeld = false;
        world->input.primaryUp = true;
        world->RunFrame(FRAME);
    }

    // A tap through the pointer on an element of the screen, seen by the game a frame later.
    void TapUi(const engine::Entity* element) {
        ASSERT_NE(element, nullptr);
        const std::optional<glm::vec2> point = engine::ui::ScreenPointOf(*world, *element);
        ASSERT_TRUE(point.has_value()) << element->Path() << " is not on the screen";
        TapPixel(*point);
        world->RunFrame(FRAME);
    }

    int Played(const std::string& sound) const {
        const auto& counts = engine::AddAudioSystem(*world, true).StartCounts();
        auto it = counts.find("sounds/" + sound + ".wav");
        return it == counts.end() ? 0 : it->second;
    }

    // The first type of the faction shown on the bar, selected with money to spare.
    const game::UnitData& SelectAffordable(int index = 0) {
        // In a campaign the purse; the sandbox's blue money is the army's value, not a purse.
        if (!battle->IsSandbox()) Purse() = std::max(battle->currMoney(), 100000.0f);
        battle->ChooseUnit(index);
        return *battle->ChosenData().at(index);
    }

    // The campaign purse, to set directly.
    float& Purse() { return battle->ArmyOf(game::Teams::Team1).money; }

    static std::vector<game::Movement*> Living(const std::vector<engine::Ref<game::Movement>>& army) {
        std::vector<game::Movement*> out;
        for (const auto& unit : army)
            if (unit) out.push_back(unit.Get());
        return out;
    }

    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world;
    game::Database* db = nullptr;
    game::BattleSystem* battle = nullptr;
};

}  // namespace battle_test
