#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Decode.h"
#include "engine/tween/EaseType.h"

namespace game {

using engine::EaseType;

// Which property a descriptor animates; None switches the descriptor off.
enum class AnimationType : int32_t { None = 0, LocalMovement = 1, LocalRotate = 2, Scale = 3, Alpha = 4 };
// Where a start or end value comes from.
enum class ValueUsed : int32_t { Object = 0, Custom = 1 };
// Whether an asset animates its object or each of its children.
enum class AnimateTarget : int32_t { Parent = 0, AllChild = 1 };

// One UI animation described as data. Every value is a 3-vector whose meaning follows the type:
// a position (a UI rectangle's anchored position, else the local position), world Euler angles
// in degrees, a local scale, or an opacity in x.
struct TweenAnimationData {
    AnimationType AnimationTypeEnum = AnimationType::None;
    ValueUsed ValueFromUsedEnum = ValueUsed::Object;  // Custom: the object first jumps to ValueFrom
    glm::vec3 ValueFrom{0.0f};                        // custom start; also the start of every rotation
    ValueUsed ValueToUsedEnum = ValueUsed::Object;    // Custom: the target is ValueTo
    bool IsAddValueFrom = false;                      // the target is added to the current value
    glm::vec3 ValueTo{0.0f};
    bool ChangeBackToOrigValue = false;  // afterwards, put back the value from before the animation
    float StartDelay = 0.0f;             // seconds
    float Duration = 0.0f;               // seconds
    EaseType Easing = EaseType::linear;
};

// A stand-alone authored animation.
struct TweenAnimationAsset {
    TweenAnimationData TweenAnimData;
    AnimateTarget AnimateTargetEnum = AnimateTarget::Parent;
    float IntervalPerChild = 0.0f;  // seconds between children
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::AnimationType> {
    static constexpr std::array<std::string_view, 5> names{"None", "LocalMovement", "LocalRotate", "Scale", "Alpha"};
};
template <>
struct EnumNames<game::ValueUsed> {
    static constexpr std::array<std::string_view, 2> names{"Object", "Custom"};
};
template <>
struct EnumNames<game::AnimateTarget> {
    static constexpr std::array<std::string_view, 2> names{"Parent", "AllChild"};
};
}  // namespace engine
