/*
 * Hands animation descriptors to TweenAnimator and checks the value an entity has at chosen
 * moments of the tween. A descriptor says what is animated, where the start and the target come
 * from, and whether the target is added to the current value. On entities with a UiRect, movement
 * goes to the anchor offset. The last test covers the press animation of a button, where a release
 * interrupts a running shrink. Most checks run frames past a known delay or duration and then read
 * the value.
 */
#include "game/presentation/TweenAnimator.h"

#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/AnimationClickDownAndUp.h"

namespace {

using engine::Entity;
using engine::ui::UiRect;
using game::AnimationType;
using game::TweenAnimationData;
using game::TweenAnimator;
using game::ValueUsed;

// Uses the given target as it is; the start value, the delay and the additive flag keep their
// defaults unless a test sets them.
TweenAnimationData Descriptor(AnimationType type, glm::vec3 to, float duration) {
    TweenAnimationData data;
    data.AnimationTypeEnum = type;
    data.ValueToUsedEnum = ValueUsed::Custom;
    data.ValueTo = to;
    data.Duration = duration;
    return data;
}

class TweenAnimatorTest : public testing_support::PresentationTest {
protected:
    Entity* Panel(glm::vec2 anchored) {
        Entity* e = world.CreateEntity("Panel");
        e->AddComponent<UiRect>()->anchorOffset = anchored;
        return e;
    }
};

TEST_F(TweenAnimatorTest, MissingObjectOrSwitchedOffDescriptorDoesNothingQuietly) {
    engine::LogCapture log;
    Entity* e = world.CreateEntity("Box");
    // Only the duration is set, so the descriptor still has its default animation type, which
    // starts no tween even on a valid entity.
    TweenAnimationData none;
    none.Duration = 1.0f;
    TweenAnimator::Animate(e, &none);
    TweenAnimator::Animate(nullptr, &none);
    RunSeconds(0.1f);
    EXPECT_EQ(engine::Tweens(world).Count(), 0);
    EXPECT_TRUE(log.Lines().empty());

    TweenAnimator::Animate(e, nullptr);
    EXPECT_EQ(log.Count("LTData is null!"), 1);
}

TEST_F(TweenAnimatorTest, CustomStartIsShownDuringTheDelayThenMoves) {
    Entity* e = Panel({0.0f, 0.0f});
    TweenAnimationData data = Descriptor(AnimationType::LocalMovement, {100.0f, 0.0f, 0.0f}, 0.5f);
    data.ValueFromUsedEnum = ValueUsed::Custom;
    data.ValueFrom = {-50.0f, 0.0f, 0.0f};
    data.StartDelay = 1.0f;
    TweenAnimator::Animate(e, &data);
    auto* rect = e->GetComponent<UiRect>();
    EXPECT_FLOAT_EQ(rect->anchorOffset.x, -50.0f);  // at call time
    // With a delay of 1 s and a duration of 0.5 s, the checks fall at 0 s, at 0.9 s while waiting,
    // at 1.2 s in the middle of the move and at 1.7 s after its end.
    RunSeconds(0.9f);
    EXPECT_FLOAT_EQ(rect->anchorOffset.x, -50.0f);  // still waiting
    RunSeconds(0.3f);
    EXPECT_GT(rect->anchorOffset.x, -50.0f);
    EXPECT_LT(rect->anchorOffset.x, 100.0f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(rect->anchorOffset.x, 100.0f);
}

TEST_F(TweenAnimatorTest, AdditiveTargets) {
    // Custom offset on a UI rectangle.
    Entity* panel = Panel({10.0f, 20.0f});
    // Added to the panel's offset of (10, 20), this ends at (10, 70).
    TweenAnimationData offset = Descriptor(AnimationType::LocalMovement, {0.0f, 50.0f, 0.0f}, 0.2f);
    offset.IsAddValueFrom = true;
    TweenAnimator::Animate(panel, &offset);

    // The object's own value as the offset doubles it.
    Entity* box = world.CreateEntity("Box");
    box->SetLocalScale(glm::vec3(1.5f));
    // No target source is set, so the object's own scale is used and added to itself: 1.5 + 1.5 =
    // 3.
    TweenAnimationData twice;
    twice.AnimationTypeEnum = AnimationType::Scale;
    twice.IsAddValueFrom = true;
    twice.Duration = 0.2f;
    TweenAnimator::Animate(box, &twice);

    // With a custom start, the offset is added to the value from before the jump.
    Entity* grow = world.CreateEntity("Grow");
    // The target is 1 + 0.2 = 1.2. Adding to the custom start instead would give 0.5 + 0.2 = 0.7.
    TweenAnimationData jump = Descriptor(AnimationType::Scale, glm::vec3(0.2f), 0.2f);
    jump.IsAddValueFrom = true;
    jump.ValueFromUsedEnum = ValueUsed::Custom;
    jump.ValueFrom = glm::vec3(0.5f);
    TweenAnimator::Animate(grow, &jump);
    EXPECT_FLOAT_EQ(grow->LocalScale().x, 0.5f);

    RunSeconds(0.5f);
    EXPECT_EQ(panel->GetComponent<UiRect>()->anchorOffset, glm::vec2(10.0f, 70.0f));
    EXPECT_FLOAT_EQ(box->LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(grow->LocalScale().x, 1.2f);
}

TEST_F(TweenAnimatorTest, ChangeBackRestoresShortlyAfterTheTween) {
    Entity* e = world.CreateEntity("Button");
    TweenAnimationData data = Descriptor(AnimationType::Scale, glm::vec3(0.75f), 0.1f);
    data.ChangeBackToOrigValue = true;
    TweenAnimator::Animate(e, &data);
    // The shrink takes 0.1 s, and the restore falls between this check at 0.18 s and the next at
    // 0.24 s.
    RunSeconds(0.18f);
    EXPECT_FLOAT_EQ(e->LocalScale().x, 0.75f);  // shrunk, waiting for the restore
    RunSeconds(0.06f);
    EXPECT_FLOAT_EQ(e->LocalScale().x, 1.0f);
}

TEST_F(TweenAnimatorTest, RotationStartsFromTheDescriptorNotTheObject) {
    Entity* e = world.CreateEntity("Dial");
    e->SetLocalEulerDegrees({0.0f, 60.0f, 0.0f});
    TweenAnimationData data = Descriptor(AnimationType::LocalRotate, {0.0f, 90.0f, 0.0f}, 1.0f);
    TweenAnimator::Animate(e, &data);
    // The descriptor's start was left at its default. Had the rotation begun at the object's own
    // 60 degrees, the angle could not be below 10 after three frames.
    RunSeconds(0.06f);  // the start and the first steps
    EXPECT_LT(e->LocalEulerDegrees().y, 10.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(e->LocalEulerDegrees().y, 90.0f, 1e-3f);
}

TEST_F(TweenAnimatorTest, AlphaPrefersTheCanvasGroupAndWarnsWithoutAny) {
    Entity* e = world.CreateEntity("Popup");
    auto* group = e->AddComponent<engine::ui::UiCanvasGroup>();
    auto* image = e->AddComponent<engine::ui::UiImage>();
    e->AddComponent<UiRect>();
    TweenAnimationData fade = Descriptor(AnimationType::Alpha, {0.0f, 0.0f, 0.0f}, 0.2f);
    TweenAnimator::Animate(e, &fade);
    RunSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // Both components could be faded; only the group changes, so the image keeps its full alpha.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);

    engine::LogCapture log;
    Entity* bare = world.CreateEntity("Bare");
    TweenAnimationData fromObject = fade;
    fromObject.ValueToUsedEnum = ValueUsed::Object;
    // Without a group or an image both functions fall back to 1 and log one message each, so the
    // caller still gets a usable value.
    EXPECT_EQ(TweenAnimator::ValueTo(bare, fromObject), glm::vec3(1.0f));
    EXPECT_EQ(TweenAnimator::ChangeObjValueFrom(bare, fromObject), glm::vec3(1.0f));
    EXPECT_EQ(log.Count("No available alpha in Bare to return."), 1);
    EXPECT_EQ(log.Count("No available alpha in Bare to be change"), 1);
}

TEST_F(TweenAnimatorTest, QuickReleaseCancelsTheShrinkAndGrowsFromWhereItWas) {
    Entity* button = world.CreateEntity("Button");
    auto* press = button->AddComponent<game::AnimationClickDownAndUp>();
    press->ShrinkAndGrow();
    const engine::ui::PointerEvent primary{};
    // The first press finds no target because the accessor has not been called yet. Calling it
    // below stores the button's own entity, and from then on presses animate.
    press->OnPress(primary);  // no target set: nothing moves
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
    EXPECT_EQ(press->_targetObject(), button);  // the accessor fills it in

    press->OnPress(primary);
    RunSeconds(0.06f);
    // The value lies strictly between 0.75 and 1, so the release below really interrupts a shrink
    // that is still running.
    const float midShrink = button->LocalScale().x;
    EXPECT_LT(midShrink, 1.0f);
    EXPECT_GT(midShrink, 0.75f);
    // The release cancels the shrink without its completion, which would snap to 0.75.
    press->OnRelease(primary);
    // Checked at the release and again one frame later, because a late completion could still pull
    // the scale down to 0.75. The small tolerance allows for rounding.
    EXPECT_GE(button->LocalScale().x, midShrink - 1e-4f);
    RunSeconds(0.02f);
    EXPECT_GE(button->LocalScale().x, midShrink - 1e-4f);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);

    // The secondary button is ignored.
    engine::ui::PointerEvent secondary;
    secondary.button = engine::ui::PointerButton::Secondary;
    press->OnPress(secondary);
    RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 1.0f);
}

}  // namespace
