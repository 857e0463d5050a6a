#include "game/presentation/PingPongLoop.h"

#include "engine/render/SpriteVisual.h"
#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiGraphic.h"

namespace game {

void PingPongLoop::OnCreate() {
    engine::Entity& entity = GetEntity();
    if (auto* graphic = entity.GetComponent<engine::ui::UiGraphic>()) {
        _typeOfGraphic = 1;
        _graphic = graphic;
    } else if (auto* sprite = entity.GetComponent<engine::render::SpriteVisual>()) {
        _typeOfGraphic = 2;
        _spriteRenderer = sprite;
    }
    if (_valueFromValueType != TweenLoopValueSourceEnum::Object) return;
    switch (_animationType) {
        case TweenLoopTypeEnum::Color:
            if (_typeOfGraphic != -1) _valueFrom = CurrentColor();
            break;
        case TweenLoopTypeEnum::LocalScale:
            _valueFrom = glm::vec4(entity.LocalScale(), 0.0f);
            break;
        case TweenLoopTypeEnum::LocalMovement:
            _valueFrom = glm::vec4(entity.LocalPosition(), 0.0f);
            break;
    }
}

void PingPongLoop::OnEnable() { Animate(); }

void PingPongLoop::OnDisable() { CancelAnimation(); }

void PingPongLoop::Animate() {
    CancelAnimation();
    // The position and scale tweens are given no start value, so a custom start has to be on the
    // entity before the tween begins.
    if (_valueFromValueType == TweenLoopValueSourceEnum::CustomValue) SetValue(TweenLoopValueSlotEnum::ValueFrom);
    // With a start of (10, 0, 0, 0) and _valueTo of (0, 5, 0, 0), the additive target is (10, 5,
    // 0, 0); otherwise it is (0, 5, 0, 0) as stored.
    const glm::vec4 target = _isValueToAddition ? _valueFrom + _valueTo : _valueTo;
    _animationTween = StartTweenTo(target, true);
    engine::Tween(&engine::Tweens(GetWorld()), _animationTween).SetPingPong(_loopTimes);
}

void PingPongLoop::AnimateToFinal() {
    CancelAnimation();
    // The final value is absolute: _isValueToAddition plays no part here.
    _animationTween = StartTweenTo(_valueFinal, false);
    // The call waits the same _duration as the tween, which is how the event comes at the end of
    // the move. Its id is kept so that CancelAnimation can also call off the event.
    _tweenFinalDelayCall = engine::Tweens(GetWorld())
                               .DelayedCall(&GetEntity(), _duration,
                                            [this] {
                                                // Cleared before raising, because a listener may
                                                // restart an animation: CancelAnimation then does
                                                // not try to cancel the call that is running, and
                                                // the id of a new final move is not wiped
                                                // afterwards.
                                                _tweenFinalDelayCall = engine::NO_TWEEN;
                                                onAnimateToFinalComplete.Raise();
                                            })
                               .SetCallbackOwner(*this)
                               .Id();
}

void PingPongLoop::StopLoop() {
    // Cancel before setting, or the running tween would overwrite the value.
    CancelAnimation();
    SetValue(_finalValueUsedType);
}

void PingPongLoop::CancelAnimation() {
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    if (_animationTween != engine::NO_TWEEN) tweens.Cancel(_animationTween);
    if (_tweenFinalDelayCall != engine::NO_TWEEN) tweens.Cancel(_tweenFinalDelayCall);
    _animationTween = engine::NO_TWEEN;
    _tweenFinalDelayCall = engine::NO_TWEEN;
}

void PingPongLoop::SetValue(TweenLoopValueSlotEnum valueTypeUsed) {
    glm::vec4 value(0.0f);
    switch (valueTypeUsed) {
        case TweenLoopValueSlotEnum::ValueFinal:
            value = _valueFinal;
            break;
        case TweenLoopValueSlotEnum::ValueTo:
            value = _valueTo;
            break;
        case TweenLoopValueSlotEnum::ValueFrom:
            value = _valueFrom;
            break;
    }
    switch (_animationType) {
        case TweenLoopTypeEnum::LocalScale:
            GetEntity().SetLocalScale(glm::vec3(value));
            break;
        case TweenLoopTypeEnum::LocalMovement:
            GetEntity().SetLocalPosition(glm::vec3(value));
            break;
        case TweenLoopTypeEnum::Color:
            ApplyColor(value);
            break;
    }
}

// Starts one tween towards `target` and returns its id. A colour tween runs from the captured
// start value for the loop and from the colour shown now for the final move.
int PingPongLoop::StartTweenTo(const glm::vec4& target, bool fromCapturedStart) {
    engine::TweenSystem& tweens = engine::Tweens(GetWorld());
    engine::Entity& entity = GetEntity();
    engine::Tween tween;
    switch (_animationType) {
        case TweenLoopTypeEnum::LocalMovement:
            tween = tweens.MoveLocal(entity, glm::vec3(target), _duration);
            break;
        case TweenLoopTypeEnum::LocalScale:
            tween = tweens.ScaleTo(entity, glm::vec3(target), _duration);
            break;
        case TweenLoopTypeEnum::Color: {
            const glm::vec4 from = fromCapturedStart ? _valueFrom : CurrentColor();
            tween =
                tweens
                    .ValueColor(&entity, from, target, _duration, [this](const glm::vec4& color) { ApplyColor(color); })
                    .SetCallbackOwner(*this);
            break;
        }
    }
    tween.SetEase(_easingType);
    return tween.Id();
}

glm::vec4 PingPongLoop::CurrentColor() const {
    if (_typeOfGraphic == 1 && _graphic) return _graphic->color;
    if (_typeOfGraphic == 2 && _spriteRenderer) return _spriteRenderer->color;
    return glm::vec4(1.0f);
}

void PingPongLoop::ApplyColor(const glm::vec4& color) {
    if (_typeOfGraphic == 2 && _spriteRenderer)
        _spriteRenderer->color = color;
    else if (_typeOfGraphic == 1 && _graphic)
        _graphic->color = color;
}

}  // namespace game
