// The battle view on a real arena: from the fight's start it frames every living unit and
// glides there without a jump; the free camera's sticks take it into free flight, and the B key
// or the battle-view button bring it back, as does leaving a followed unit.

#include <cmath>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/FollowCameraRig.h"
#include "engine/ui/UiLayout.h"
#include "game/battle/BattleFraming.h"
#include "game/battle/FreeCam.h"
#include "tests/game/battle/BattleScenario.h"

namespace battle_test {
namespace {

using game::Movement;


class BattleView : public BattleScenario {
protected:
    // A small fight: three blue units against the level's red army, started.
    void StartSmallFight() {
        const glm::vec3 points[] = {BLUE_A, BLUE_B, BLUE_C};
        const int types[] = {SWORDSMAN, PEASANT, SWORDSMAN};
        for (int i = 0; i < 3; ++i) {
            SelectAffordable(types[i]);
            Tap(points[i]);
        }
        ASSERT_EQ(battle->Team1Stats().size(), 3u);
        battle->StartGame();
        ASSERT_TRUE(battle->IsFighting());
    }
    std::vector<Movement*> LivingUnits() const {
        std::vector<Movement*> out;
        for (const auto* army : {&battle->Team1Stats(), &battle->Team2Stats()})
            for (const auto& unit : *army)
                if (unit && unit->IsAlive()) out.push_back(unit.Get());
        return out;
    }
    // Every living unit's hip on the screen of the battle's camera, clear of its edges by a
    // tenth of the screen across and up and down (the view keeps more: its margins).
    void ExpectEveryHipInView() {
        const engine::render::Camera& cam = *Shown();
        const glm::vec2 screen = world->input.screenSize;
        const std::vector<Movement*> units = LivingUnits();
        ASSERT_FALSE(units.empty());
        for (const Movement* unit : units) {
            const glm::vec3 pixel = cam.WorldToScreen(unit->hip->Position(), screen);
            EXPECT_GT(pixel.z, 0.0f) << unit->GetEntity().Path();
            EXPECT_GT(pixel.x, 0.1f * screen.x) << unit->GetEntity().Path();
            EXPECT_LT(pixel.x, 0.9f * screen.x) << unit->GetEntity().Path();
            EXPECT_GT(pixel.y, 0.1f * screen.y) << unit->GetEntity().Path();
            EXPECT_LT(pixel.y, 0.9f * screen.y) << unit->GetEntity().Path();
        }
    }
    // Runs `seconds`, returning the longest move of the shown camera in one frame (metres).
    float LongestStep(float seconds) {
        float longest = 0.0f;
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
            const glm::vec3 before = Shown()->GetEntity().WorldPosition();
            world->RunFrame(FRAME);
            longest = std::max(longest, glm::distance(before, Shown()->GetEntity().WorldPosition()));
        }
        return longest;
    }
    // The camera the screen shows: the first one running.
    const engine::render::Camera* Shown() const { return world->FindActive<engine::render::Camera>(); }
    game::FreeCam& Cam() { return *battle->CameraScript(); }
    game::BattleScreen& Ui() { return battle->Screen(); }
};

// From the home mark the view glides to the fight (never more than a short step a frame) and
// then holds every unit of both sides in view while they close in and fight; the camera is
// nearer to them than the home mark is.
TEST_F(BattleView, TheFightIsFramedFromItsStart) {
    Open("arena1", Mode::Campaign, 3);
    StartSmallFight();
    const glm::vec3 home = battle->camStart->WorldPosition();
    EXPECT_LT(LongestStep(3.0f), 0.5f) << "the glide has no jump";
    EXPECT_TRUE(battle->Cameras().IsBattleView());
    EXPECT_EQ(Shown(), battle->Cameras().BattleViewCamera());
    EXPECT_TRUE(Cam().IsEnabled()) << "the free camera waits for the player's sticks";
    EXPECT_FALSE(Cam().isPlanning);
    EXPECT_LT(glm::distance(battle->cam->GetEntity().WorldPosition(), home), 1e-3f)
        << "the free camera's body stays where it was while the view moves";
    for (int second = 0; second < 6 && battle->IsFighting(); ++second) {
        SCOPED_TRACE(second);
        ExpectEveryHipInView();
        Run(1.0f);
    }
    glm::vec3 mass(0.0f);
    const std::vector<Movement*> units = LivingUnits();
    for (const Movement* unit : units) mass += unit->hip->Position();
    mass /= static_cast<float>(units.size());
    EXPECT_LT(glm::distance(Shown()->GetEntity().WorldPosition(), mass), glm::distance(home, mass))
        << "the battle view is nearer to the fight than the home mark";
}

// The sticks take the camera into free flight where the player leaves it; the B key brings
// the battle view back, and it frames the fight again.
TEST_F(BattleView, TheBKeyBringsItBackFromFreeFlight) {
    Open("arena1", Mode::Campaign, 3);
    StartSmallFight();
    Run(3.0f);
    ASSERT_TRUE(battle->Cameras().IsBattleView());
    engine::Entity& camera = battle->cam->GetEntity();
    const glm::vec3 viewed = Shown()->GetEntity().WorldPosition();
    world->input.keysHeld = {"A"};  // the battle's slide stick
    world->RunFrame(FRAME);
    world->RunFrame(FRAME);
    EXPECT_FALSE(battle->Cameras().IsBattleView()) << "flying leaves the battle view";
    EXPECT_EQ(Shown(), battle->cam.Get());
    EXPECT_LT(glm::distance(camera.WorldPosition(), viewed), 0.5f) << "the flight starts where the view was";
    Run(0.6f);
    world->input.keysHeld.clear();
    EXPECT_GT(glm::distance(camera.WorldPosition(), viewed), 1.0f) << "and the stick slides it";
    Run(0.1f);
    const glm::vec3 left = camera.WorldPosition();
    Run(1.0f);
    EXPECT_LT(glm::distance(camera.WorldPosition(), left), 1e-3f) << "free flight stays where it was flown";

    world->input.keysPressed = {"B"};
    world->RunFrame(FRAME);
    world->input.keysPressed.clear();
    EXPECT_TRUE(battle->Cameras().IsBattleView());
    EXPECT_LT(LongestStep(3.0f), 0.5f);
    ExpectEveryHipInView();
}

// "Return" from a followed unit lands in the battle view, gliding on from the follow camera's
// pose; from following, the battle-view button does the same.
TEST_F(BattleView, LeavingAFollowedUnitLandsInTheBattleView) {
    Open("arena1", Mode::Campaign, 3);
    StartSmallFight();
    Run(1.0f);
    Movement& unit = *battle->Team1Stats().front();
    engine::Entity& rig = battle->thirdPersonCamera->GetEntity();
    engine::Entity* buttons[] = {Ui().returnToBasicCameraBtn.Get(), battle->Screen().topManual->Find("BattleView")};
    for (engine::Entity* button : buttons) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(button->Name());
        if (!unit.IsAlive()) break;
        TapUi(unit.manualBtn.Get());
        ASSERT_EQ(battle->FocusedUnit(), &unit);
        EXPECT_FALSE(battle->Cameras().IsBattleView());
        Run(1.0f);
        const glm::vec3 followedFrom = rig.WorldPosition();
        TapUi(button);
        EXPECT_EQ(battle->FocusedUnit(), nullptr);
        EXPECT_TRUE(battle->Cameras().IsBattleView());
        EXPECT_EQ(Shown(), battle->Cameras().BattleViewCamera());
        EXPECT_LT(glm::distance(Shown()->GetEntity().WorldPosition(), followedFrom), 1.0f)
            << "it starts from the follow camera's pose";
        EXPECT_LT(LongestStep(3.0f), 0.5f);
        ExpectEveryHipInView();
    }
}

}  // namespace
}  // namespace battle_test
