/*
 * Checks the tweens that move UI rectangles and fade graphics or canvas groups. The tests put
 * components on the fixture's panel, start a tween through `tweens`, step time and then read back
 * the fields that the tween drives. Halfway values are compared with a tolerance, while end values
 * are mostly compared exactly, so a tween has to land on its target and not just near it.
 * Completion counts show that a tween with nothing to drive still runs to its end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/glm.hpp>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"
#include "tests/engine/tween/TweenFixture.h"

using engine::EaseType;
using engine::Entity;
using engine::ui::UiCanvasGroup;
using engine::ui::UiGraphic;
using engine::ui::UiRect;

namespace {

// UiGraphic is a base; the canvas's images and texts derive from it.
class TestImage : public UiGraphic {
public:
    RAGTAG_COMPONENT(TestImage)
};

}  // namespace

TEST_F(TweenTest, AnchoredMoveDrivesTheRectangleAndTheLocalZ) {
    UiRect* rect = panel->AddComponent<UiRect>();
    rect->anchorOffset = {10, 20};
    panel->SetLocalPosition({3, 4, 0});
    int completions = 0;
    // One target feeds two places: x and y go to anchorOffset, z to the entity's local position.
    // Halfway, y is 20 + (70 - 20) * 0.5 = 45 and z is 5 * 0.5 = 2.5, so an unset ease is linear.
    tweens.MoveAnchored(*panel, {10, 70, 5}, 0.5f).SetOnComplete([&] { ++completions; });
    Run(0.25f);
    EXPECT_NEAR(rect->anchorOffset.x, 10.0f, 1e-5f);
    EXPECT_NEAR(rect->anchorOffset.y, 45.0f, 1e-5f);
    EXPECT_NEAR(panel->LocalPosition().z, 2.5f, 1e-5f);
    Run(0.25f);
    EXPECT_EQ(rect->anchorOffset, glm::vec2(10, 70));
    // x and y of the entity's own position are not the rectangle's and stay put.
    EXPECT_EQ(panel->LocalPosition(), glm::vec3(3, 4, 5));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnchoredMoveWithoutRectangleChangesNothingButCompletes) {
    panel->SetLocalPosition({3, 4, 1});
    int completions = 0;
    // Without a UiRect even the z part is dropped: z stays 1 instead of going to 5.
    tweens.MoveAnchored(*panel, {10, 70, 5}, 0.5f).SetOnComplete([&] { ++completions; });
    Run(1);
    EXPECT_EQ(panel->LocalPosition(), glm::vec3(3, 4, 1));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, GraphicFadeTakesTheEntitysOwnGraphicsEachFromItsAlpha) {
    TestImage* a = panel->AddComponent<TestImage>();
    TestImage* b = panel->AddComponent<TestImage>();
    b->color = {0.2f, 0.4f, 0.6f, 0.5f};
    Entity* child = world.CreateEntity("Label", panel);
    TestImage* childImage = child->AddComponent<TestImage>();
    UiCanvasGroup* group = panel->AddComponent<UiCanvasGroup>();
    // Both images fade in one tween but from their own alphas, 1 and 0.5, hence 0.5 and 0.25
    // halfway. The child's image and the group are there to show that the fade reaches neither.
    tweens.FadeGraphic(*panel, 0, 1);
    Run(0.5f);
    EXPECT_NEAR(a->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(b->color.a, 0.25f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(a->color, glm::vec4(1, 1, 1, 0));
    EXPECT_EQ(b->color, glm::vec4(0.2f, 0.4f, 0.6f, 0));
    EXPECT_EQ(childImage->color.a, 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
}

TEST_F(TweenTest, GroupFadeLeavesTheGraphicsAloneAndStaysInRange) {
    TestImage* image = panel->AddComponent<TestImage>();
    UiCanvasGroup* group = panel->AddComponent<UiCanvasGroup>();
    group->alpha = 0.0f;
    float highest = 0.0f;
    // easeOutBack would carry the alpha to 1.1; alphas are held within [0, 1].
    tweens.FadeGroup(*panel, 1, 1).SetEase(EaseType::easeOutBack);
    // Sampled after every frame, because an overshoot in the middle of the ease would not show in
    // the final value.
    for (int frame = 0; frame < 8; ++frame) {
        world.RunFrame(FRAME);
        highest = std::max(highest, group->alpha);
    }
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(image->color.a, 1.0f);

    // The new fade starts from the alpha the last one left: 1 + (0.25 - 1) * 0.5 = 0.625 halfway.
    tweens.FadeGroup(*panel, 0.25f, 0.5f);
    Run(0.25f);
    EXPECT_NEAR(group->alpha, 0.625f, 1e-5f);
    Run(0.25f);
    EXPECT_EQ(group->alpha, 0.25f);
}

TEST_F(TweenTest, FadesWithoutTheirComponentRunWithoutEffect) {
    int completions = 0;
    tweens.FadeGraphic(*panel, 0, 0.25f).SetOnComplete([&] { ++completions; });
    tweens.FadeGroup(*panel, 0, 0.25f).SetOnComplete([&] { ++completions; });
    Run(0.5f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, GraphicRemovedDuringAFadeIsLeftAlone) {
    TestImage* image = panel->AddComponent<TestImage>();
    TestImage* kept = panel->AddComponent<TestImage>();
    tweens.FadeGraphic(*panel, 0, 1);
    Run(0.25f);
    // `image` must not be read after this; the same tween still has to bring the remaining graphic
    // to 0.
    world.Destroy(image);
    Run(1);
    EXPECT_EQ(kept->color.a, 0.0f);
}
