#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/scene/Decode.h"

namespace engine {

// The easing curve of a tween, stored as a 32-bit integer in content. 1-31 are the standard
// Penner curves of the same names. Every curve maps 0 to 0 and 1 to 1, so every tween ends
// exactly on its target; in between, Back, Elastic, spring and punch overshoot.
//
// The values without a shape of their own:
//   none (0)            no curve chosen: runs linearly.
//   spring (32)         a damped spring: overshoots by about a quarter, settles on the target.
//   shake (33)          the linear path with a decaying jitter on both sides of it.
//   punch (34)          a hard hit: overshoots by over 40 % within the first quarter, settles.
//   singleRun (35), clamped (36), pingPong (37)
//                       name ways of running a tween, not shapes: as curves they run linearly
//                       (looping is set on the tween itself, Tween::SetPingPong).
//   designerCurve (38)  the tween's own curve function (Tween::SetCurve); linear without one.
// Values outside the table are accepted as well and run linearly.
enum class EaseType : int32_t {
    none = 0,
    linear = 1,
    easeOutQuad = 2,
    easeInQuad = 3,
    easeInOutQuad = 4,
    easeInCubic = 5,
    easeOutCubic = 6,
    easeInOutCubic = 7,
    easeInQuart = 8,
    easeOutQuart = 9,
    easeInOutQuart = 10,
    easeInQuint = 11,
    easeOutQuint = 12,
    easeInOutQuint = 13,
    easeInSine = 14,
    easeOutSine = 15,
    easeInOutSine = 16,
    easeInExpo = 17,
    easeOutExpo = 18,
    easeInOutExpo = 19,
    easeInCirc = 20,
    easeOutCirc = 21,
    easeInOutCirc = 22,
    easeInBounce = 23,
    easeOutBounce = 24,
    easeInOutBounce = 25,
    easeInBack = 26,
    easeOutBack = 27,
    easeInOutBack = 28,
    easeInElastic = 29,
    easeOutElastic = 30,
    easeInOutElastic = 31,
    spring = 32,
    shake = 33,
    punch = 34,
    singleRun = 35,
    clamped = 36,
    pingPong = 37,
    designerCurve = 38,
};

// The eased fraction of a run for a time fraction t; t is clamped to [0, 1]. Ease(e, 0) is 0
// and Ease(e, 1) is 1 for every e.
float Ease(EaseType ease, float t);

// Content names are the enumerator names: "easeOutQuad", "linear", "none", "spring", ...
template <>
struct EnumNames<EaseType> {
    static constexpr std::array<std::string_view, 39> names = {
        "none",           "linear",           "easeOutQuad",  "easeInQuad",   "easeInOutQuad",  "easeInCubic",
        "easeOutCubic",   "easeInOutCubic",   "easeInQuart",  "easeOutQuart", "easeInOutQuart", "easeInQuint",
        "easeOutQuint",   "easeInOutQuint",   "easeInSine",   "easeOutSine",  "easeInOutSine",  "easeInExpo",
        "easeOutExpo",    "easeInOutExpo",    "easeInCirc",   "easeOutCirc",  "easeInOutCirc",  "easeInBounce",
        "easeOutBounce",  "easeInOutBounce",  "easeInBack",   "easeOutBack",  "easeInOutBack",  "easeInElastic",
        "easeOutElastic", "easeInOutElastic", "spring",       "shake",        "punch",          "singleRun",
        "clamped",        "pingPong",         "designerCurve"};
};

}  // namespace engine
