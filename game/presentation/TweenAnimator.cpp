#include "game/presentation/TweenAnimator.h"

#include <optional>
#include <string>

#include "engine/render/SpriteVisual.h"
#include "engine/scene/EulerAngles.h"
#include "engine/scene/Log.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace game {

namespace {

using engine::Entity;
using engine::Ref;
using engine::ui::UiCanvasGroup;
using engine::ui::UiRect;

// A UI rectangle moves by its anchored position, anything else by its local position.
glm::vec3 ReadPosition(const Entity& obj) {
    // An anchored position has two axes, so Z reads as 0 here and WritePosition drops it.
    if (const UiRect* rect = obj.GetComponent<UiRect>()) return {rect->anchorOffset, 0.0f};
    return obj.LocalPosition();
}

void WritePosition(Entity& obj, const glm::vec3& value) {
    if (UiRect* rect = obj.GetComponent<UiRect>())
        rect->anchorOffset = {value.x, value.y};
    else
        obj.SetLocalPosition(value);
}

// World angles, so a restore gives the object its old world facing even if its parent has turned
// in the meantime.
glm::vec3 WorldEuler(const Entity& obj) { return engine::EulerDegreesFromQuat(obj.WorldRotation()); }

void SetWorldEuler(Entity& obj, const glm::vec3& degrees) {
    obj.SetWorldRotation(engine::QuatFromEulerDegrees(degrees));
}

// The opacity an alpha animation reads: the canvas group's, else the UI image's, else the
// sprite's.
std::optional<float> ReadAlpha(const Entity& obj) {
    if (const auto* group = obj.GetComponent<UiCanvasGroup>()) return group->alpha;
    if (const auto* image = obj.GetComponent<engine::ui::UiImage>()) return image->color.a;
    if (const auto* sprite = obj.GetComponent<engine::render::SpriteVisual>()) return sprite->color.a;
    return std::nullopt;
}

// Fades the canvas group (ending exactly on `alpha`) when there is one, else the UI graphic.
void FadeTo(Entity& obj, float alpha, const TweenAnimationData& data) {
    engine::TweenSystem& tweens = engine::Tweens(obj.GetWorld());
    // Without a group the graphic fades with no completion step; the exact end value is written
    // for groups alone.
    if (!obj.GetComponent<UiCanvasGroup>()) {
        tweens.FadeGraphic(obj, alpha, data.Duration).SetEase(data.Easing);
        return;
    }
    Ref<Entity> ref(&obj);
    // The object or its group may be gone when the fade completes, so both are looked up again
    // instead of being captured as pointers.
    tweens.FadeGroup(obj, alpha, data.Duration).SetEase(data.Easing).SetOnComplete([ref, alpha] {
        if (Entity* o = ref.Get())
            if (auto* group = o->GetComponent<UiCanvasGroup>()) group->alpha = alpha;
    });
}

// Puts back the value the object had before the animation.
void Restore(Entity& obj, const TweenAnimationData& data, const glm::vec3& before) {
    switch (data.AnimationTypeEnum) {
        case AnimationType::LocalMovement:
            WritePosition(obj, before);
            break;
        case AnimationType::LocalRotate:
            SetWorldEuler(obj, before);
            break;
        case AnimationType::Scale:
            obj.SetLocalScale(before);
            break;
        case AnimationType::Alpha:
            // Unlike the other types, alpha is not put back at once but fades back with the same
            // duration and easing. With a Duration of 0.5 the way back starts 0.6 s after the
            // tween began and ends at about 1.1 s.
            FadeTo(obj, before.x, data);
            break;
        case AnimationType::None:
            break;
    }
}

// The step that runs once the start delay has passed.
void StartTween(const Ref<Entity>& ref, const TweenAnimationData& data, const glm::vec3& target,
                const glm::vec3& before) {
    Entity* obj = ref.Get();
    // The object may have been destroyed during the start delay.
    if (!obj || obj->IsDestroyed()) return;
    engine::TweenSystem& tweens = engine::Tweens(obj->GetWorld());
    switch (data.AnimationTypeEnum) {
        case AnimationType::LocalMovement:
            if (obj->GetComponent<UiRect>()) {
                // The completion step writes the target itself, so the end position does not hang
                // on the last eased value.
                tweens.MoveAnchored(*obj, target, data.Duration).SetEase(data.Easing).SetOnComplete([ref, target] {
                    if (Entity* o = ref.Get())
                        if (auto* rect = o->GetComponent<UiRect>()) rect->anchorOffset = {target.x, target.y};
                });
            } else {
                tweens.MoveLocal(*obj, target, data.Duration).SetEase(data.Easing).SetOnComplete([ref, target] {
                    if (Entity* o = ref.Get()) o->SetLocalPosition(target);
                });
            }
            break;
        case AnimationType::LocalRotate:
            // Rotations always start from the descriptor's ValueFrom, whatever its source says.
            tweens
                .ValueVec3(obj, data.ValueFrom, target, data.Duration,
                           [ref](const glm::vec3& value) {
                               // The tween runs over three Euler angles, and each value becomes a
                               // rotation only when it is written.
                               if (Entity* o = ref.Get()) SetWorldEuler(*o, value);
                           })
                .SetEase(data.Easing)
                .SetOnComplete([ref, target] {
                    if (Entity* o = ref.Get()) SetWorldEuler(*o, target);
                });
            break;
        case AnimationType::Scale:
            tweens.ScaleTo(*obj, target, data.Duration).SetEase(data.Easing).SetOnComplete([ref, target] {
                if (Entity* o = ref.Get()) o->SetLocalScale(target);
            });
            break;
        case AnimationType::Alpha:
            FadeTo(*obj, target.x, data);
            break;
        case AnimationType::None:
            // Leaves before the restore timer below, as nothing was started that could be put
            // back.
            return;
    }
    if (data.ChangeBackToOrigValue) {
        // A do-nothing timer owned by the object, so cancelling the object's tweens also
        // cancels the restore; it ends 0.1 s after the animation.
        const float span = data.Duration + 0.1f;
        // The timer carries its own copies of the descriptor and the earlier value, because
        // StartTween's arguments do not outlive the delayed call.
        tweens.ValueFloat(obj, 0.0f, span, span, [](float) {}).SetOnComplete([ref, data, before] {
            if (Entity* o = ref.Get()) Restore(*o, data, before);
        });
    }
}

}  // namespace

void TweenAnimator::Animate(Entity* obj, const TweenAnimationData* tweenData, bool cancelObj,
                            bool cancelCallOnComplete) {
    if (!obj) return;
    if (!tweenData) {
        engine::Log::Warning("LTData is null!");
        return;
    }
    if (tweenData->AnimationTypeEnum == AnimationType::None) return;

    engine::TweenSystem& tweens = engine::Tweens(obj->GetWorld());
    // Must come before the values are read: completion actions run by the cancel can still write
    // to the object.
    if (cancelObj) tweens.CancelOwnedBy(*obj, cancelCallOnComplete);

    // The additive base is read without applying a custom start, so it is the object's present
    // value and not ValueFrom. At x = 10 a custom ValueTo of 5 gives 15; with an Object target the
    // present value is added to itself, giving 20.
    const glm::vec3 target = tweenData->IsAddValueFrom
                                 ? ChangeObjValueFrom(obj, *tweenData, false) + ValueTo(obj, *tweenData)
                                 : ValueTo(obj, *tweenData);
    // Has to follow the target: this call may jump the object to ValueFrom, and an Object target
    // read after that would equal the start and leave nothing to animate.
    const glm::vec3 before = ChangeObjValueFrom(obj, *tweenData, true);

    // The pending start belongs to nobody: cancelling the object's tweens later does not stop it.
    Ref<Entity> ref(obj);
    // Copied because the caller's descriptor may change or be gone before the delay ends.
    const TweenAnimationData data = *tweenData;
    tweens.DelayedCall(nullptr, data.StartDelay,
                       [ref, data, target, before] { StartTween(ref, data, target, before); });
}

glm::vec3 TweenAnimator::ValueTo(Entity* obj, const TweenAnimationData& tweenData) {
    if (!obj) return glm::vec3(0.0f);
    // A custom target is returned without looking at the object, so a missing alpha source gives
    // no warning here.
    if (tweenData.ValueToUsedEnum == ValueUsed::Custom) return tweenData.ValueTo;
    switch (tweenData.AnimationTypeEnum) {
        case AnimationType::LocalMovement:
            return ReadPosition(*obj);
        case AnimationType::LocalRotate:
            return WorldEuler(*obj);
        case AnimationType::Scale:
            return obj->LocalScale();
        case AnimationType::Alpha:
            if (std::optional<float> alpha = ReadAlpha(*obj)) return {*alpha, 0.0f, 0.0f};
            engine::Log::Warning("No available alpha in " + obj->Name() + " to return.");
            // Only x is used for alpha, so the fallback target is full opacity.
            return glm::vec3(1.0f);
        case AnimationType::None:
            break;
    }
    // Animate turns None away earlier, so this is reached by a direct call with None or by a value
    // outside the enum.
    engine::Log::Warning("Animation VectorTo Somehow Reach Here!");
    return glm::vec3(1.0f);
}

glm::vec3 TweenAnimator::ChangeObjValueFrom(Entity* obj, const TweenAnimationData& tweenData,
                                            bool isChangeObjectValue) {
    glm::vec3 result(1.0f);
    if (!obj) return result;
    const bool apply = isChangeObjectValue && tweenData.ValueFromUsedEnum == ValueUsed::Custom;
    const glm::vec3& from = tweenData.ValueFrom;
    switch (tweenData.AnimationTypeEnum) {
        case AnimationType::LocalMovement:
            // Read before the write, here and in the cases below, so the result is the value from
            // before the jump, which Restore needs.
            result = ReadPosition(*obj);
            if (apply) WritePosition(*obj, from);
            break;
        case AnimationType::LocalRotate:
            result = WorldEuler(*obj);
            if (apply) SetWorldEuler(*obj, from);
            break;
        case AnimationType::Scale:
            result = obj->LocalScale();
            if (apply) obj->SetLocalScale(from);
            break;
        case AnimationType::Alpha:
            if (std::optional<float> alpha = ReadAlpha(*obj)) {
                // Y and Z are fillers; the fades take x alone.
                result = {*alpha, 1.0f, 1.0f};
                // Only a canvas group takes a custom start alpha.
                if (apply)
                    if (auto* group = obj->GetComponent<UiCanvasGroup>()) group->alpha = from.x;
            } else {
                // The result stays at 1, so a restore of this object would aim at full opacity.
                engine::Log::Warning("No available alpha in " + obj->Name() + " to be change");
            }
            break;
        case AnimationType::None:
            break;
    }
    return result;
}

}  // namespace game
