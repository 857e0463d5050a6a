/*
 * Plays one stored tween on the target when the primary button goes down and another when it comes
 * up.
 */
#include "game/presentation/AnimationClickDownAndUp.h"

#include "game/presentation/TweenAnimator.h"

namespace game {

using engine::ui::PointerButton;
using engine::ui::PointerEvent;

engine::Entity* AnimationClickDownAndUp::_targetObject() {
    // The fallback is stored, so after one call OnPress and OnRelease, which read TargetObject
    // directly, find this entity too.
    if (!TargetObject) TargetObject = &GetEntity();
    return TargetObject.Get();
}

void AnimationClickDownAndUp::ShrinkAndGrow() {
    // Writes just these five fields; the start delay and the from-value settings keep what the
    // descriptor already held.
    auto preset = [](TweenAnimationData& data, float scale) {
        data.AnimationTypeEnum = AnimationType::Scale;
        data.ValueToUsedEnum = ValueUsed::Custom;
        data.ValueTo = glm::vec3(scale);
        data.Duration = 0.1f;
        data.Easing = EaseType::easeOutSine;
    };
    preset(AnimOnPointerDown, 0.75f);
    preset(AnimOnPointerUp, 1.0f);
}

void AnimationClickDownAndUp::OnPress(const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    TweenAnimator::Animate(TargetObject.Get(), &AnimOnPointerDown, true, false);
}

void AnimationClickDownAndUp::OnRelease(const PointerEvent& event) {
    if (event.button != PointerButton::Primary) return;
    TweenAnimator::Animate(TargetObject.Get(), &AnimOnPointerUp, true, false);
}

}  // namespace game
