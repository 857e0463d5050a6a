#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Decode.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tween.h"

namespace engine::render {
class SpriteVisual;
}
namespace engine::ui {
class UiGraphic;
}

namespace game {

enum class TweenLoopTypeEnum : int32_t { LocalMovement = 0, LocalScale = 1, Color = 2 };
enum class TweenLoopValueSourceEnum : int32_t { Object = 0, CustomValue = 1 };
enum class TweenLoopValueSlotEnum : int32_t { ValueFrom = 0, ValueTo = 1, ValueFinal = 2 };

// Keeps its entity pulsing while enabled: the local position, local scale or colour runs back
// and forth between a start and a target value. Values are 4-vectors: (x, y, z, unused) for
// position and scale, (r, g, b, a) for colour. It can also leave the loop and settle on a final
// value, raising onAnimateToFinalComplete when it arrives.
class PingPongLoop : public engine::Component {
public:
    RAGTAG_COMPONENT(PingPongLoop)

    TweenLoopTypeEnum _animationType = TweenLoopTypeEnum::LocalMovement;
    TweenLoopValueSlotEnum _finalValueUsedType = TweenLoopValueSlotEnum::ValueTo;  // what StopLoop applies
    TweenLoopValueSourceEnum _valueFromValueType = TweenLoopValueSourceEnum::Object;
    glm::vec4 _valueFrom{0.0f};  // taken from the entity at creation when the source is Object
    TweenLoopValueSourceEnum _valueToValueType = TweenLoopValueSourceEnum::CustomValue;  // stored only
    glm::vec4 _valueTo{0.0f};  // the target, or the offset from the start when additive
    bool _isValueToAddition = true;
    glm::vec4 _valueFinal{0.0f};
    float _duration = 1.0f;  // seconds of one leg, and of the move to the final value
    engine::EaseType _easingType = engine::EaseType::easeOutSine;
    int _loopTimes = -1;  // round trips; -1 loops without end

    engine::Event<> onAnimateToFinalComplete;

    int _animationTween = engine::NO_TWEEN;       // the running loop or final tween
    int _tweenFinalDelayCall = engine::NO_TWEEN;  // the pending end of the final move
    int _typeOfGraphic = -1;                      // -1 none, 1 UI graphic, 2 sprite renderer
    engine::Ref<engine::ui::UiGraphic> _graphic;
    engine::Ref<engine::render::SpriteVisual> _spriteRenderer;

    // (Re)starts the loop.
    void Animate();
    // Leaves the loop for _valueFinal, then raises onAnimateToFinalComplete.
    void AnimateToFinal();
    // Cancels and puts the value named by _finalValueUsedType on the entity.
    void StopLoop();
    // Cancels the running tween and the pending end of a final move.
    void CancelAnimation();
    // Puts one stored value on the entity at once.
    void SetValue(TweenLoopValueSlotEnum valueTypeUsed);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec4 CurrentColor() const;  // white without a graphic or sprite
    void ApplyColor(const glm::vec4& color);
    int StartTweenTo(const glm::vec4& target, bool fromCapturedStart);
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::TweenLoopTypeEnum> {
    static constexpr std::array<std::string_view, 3> names{"LocalMovement", "LocalScale", "Color"};
};
template <>
struct EnumNames<game::TweenLoopValueSourceEnum> {
    static constexpr std::array<std::string_view, 2> names{"Object", "CustomValue"};
};
template <>
struct EnumNames<game::TweenLoopValueSlotEnum> {
    static constexpr std::array<std::string_view, 3> names{"ValueFrom", "ValueTo", "ValueFinal"};
};
}  // namespace engine
