#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/EaseType.h"

// Robert Penner's easing equations in their common closed forms (t in [0, 1], result 0 at 0 and
// 1 at 1). The in-out variants run the in curve over the first half and the out curve over the
// second, each scaled to half the range.
namespace engine {
namespace {

constexpr double PI = std::numbers::pi;

double OutBounce(double t) {
    // Four parabolas of falling height; 7.5625 = 2.75^2 makes the first reach 1 at t = 1/2.75.
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In, out and in-out forms of t^power.
double InPower(double t, int power) { return std::pow(t, power); }
double OutPower(double t, int power) { return 1.0 - std::pow(1.0 - t, power); }
double InOutPower(double t, int power) {
    return t < 0.5 ? std::pow(2.0, power - 1) * std::pow(t, power) : 1.0 - std::pow(-2.0 * t + 2.0, power) / 2.0;
}

// Overshoot of the Back curves: about 10 % past the end.
constexpr double BACK = 1.70158;

double Curve(EaseType ease, double t) {
    switch (ease) {
        case EaseType::easeOutQuad:
            return OutPower(t, 2);
        case EaseType::easeInQuad:
            return InPower(t, 2);
        case EaseType::easeInOutQuad:
            return InOutPower(t, 2);
        case EaseType::easeInCubic:
            return InPower(t, 3);
        case EaseType::easeOutCubic:
            return OutPower(t, 3);
        case EaseType::easeInOutCubic:
            return InOutPower(t, 3);
        case EaseType::easeInQuart:
            return InPower(t, 4);
        case EaseType::easeOutQuart:
            return OutPower(t, 4);
        case EaseType::easeInOutQuart:
            return InOutPower(t, 4);
        case EaseType::easeInQuint:
            return InPower(t, 5);
        case EaseType::easeOutQuint:
            return OutPower(t, 5);
        case EaseType::easeInOutQuint:
            return InOutPower(t, 5);
        case EaseType::easeInSine:
            return 1.0 - std::cos(t * PI / 2.0);
        case EaseType::easeOutSine:
            return std::sin(t * PI / 2.0);
        case EaseType::easeInOutSine:
            return -(std::cos(PI * t) - 1.0) / 2.0;
        case EaseType::easeInExpo:
            return std::pow(2.0, 10.0 * t - 10.0);
        case EaseType::easeOutExpo:
            return 1.0 - std::pow(2.0, -10.0 * t);
        case EaseType::easeInOutExpo:
            return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
        case EaseType::easeInCirc:
            return 1.0 - std::sqrt(1.0 - t * t);
        case EaseType::easeOutCirc:
            return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
        case EaseType::easeInOutCirc:
            return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                           : (std::sqrt(1.0 - std::pow(-2.0 * t + 2.0, 2)) + 1.0) / 2.0;
        case EaseType::easeInBounce:
            return 1.0 - OutBounce(1.0 - t);
        case EaseType::easeOutBounce:
            return OutBounce(t);
        case EaseType::easeInOutBounce:
            return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
        case EaseType::easeInBack:
            return (BACK + 1.0) * t * t * t - BACK * t * t;
        case EaseType::easeOutBack: {
            const double u = t - 1.0;
            return 1.0 + (BACK + 1.0) * u * u * u + BACK * u * u;
        }
        case EaseType::easeInOutBack: {
            const double c = BACK * 1.525;
            const double u = 2.0 * t;
            return t < 0.5 ? u * u * ((c + 1.0) * u - c) / 2.0
                           : ((u - 2.0) * (u - 2.0) * ((c + 1.0) * (u - 2.0) + c) + 2.0) / 2.0;
        }
        // Elastic: a sine of period 0.3 under an exponential envelope.
        case EaseType::easeInElastic:
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * PI / 3.0));
        case EaseType::easeOutElastic:
            return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * PI / 3.0)) + 1.0;
        case EaseType::easeInOutElastic: {
            const double s = std::sin((20.0 * t - 11.125) * (2.0 * PI / 4.5));
            return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0
                           : std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
        }
        // 1.75 turns under a fast exponential decay; cos(3.5 pi) = 0 puts the end on 1.
        case EaseType::spring:
            return 1.0 - std::exp(-5.0 * t) * std::cos(3.5 * PI * t);
        // Five wiggles about the straight line, fading towards the end.
        case EaseType::shake:
            return t + 0.3 * (1.0 - t) * std::sin(10.0 * PI * t);
        // Two turns under a cubic decay: a peak of 1.44 near t = 0.22, then settling.
        case EaseType::punch:
            return 1.0 - std::pow(1.0 - t, 3) * std::cos(4.0 * PI * t);
        default:
            return t;  // linear, none, the run-style values and anything unknown
    }
}

}  // namespace

float Ease(EaseType ease, float t) {
    // Exact endpoints whatever rounding the closed forms leave (expo and elastic never reach
    // 0 or 1 exactly).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return static_cast<float>(Curve(ease, static_cast<double>(t)));
}

}  // namespace engine
