/*
 * Checks the easing curves by sampling Ease at fixed times, and checks that content can name a
 * curve by text or by number. KNOWN pins single points, while the loops walk the curve numbers
 * from FIRST to LAST and test properties: exact ends, no jumps, and no turning back for the curves
 * IsMonotonic accepts. Curves that overshoot or bounce are measured for their smallest and largest
 * values instead. The last test sends each name and number through Decode and expects the same
 * curve number back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentNode.h"
#include "engine/scene/LoadContext.h"
#include "engine/tween/EaseType.h"

using engine::Ease;
using engine::EaseType;

namespace {

constexpr int FIRST = 0;
// The loops cover only numbers up to this one, which is also the index of the last name checked
// below. A curve added after it goes untested until this is raised.
constexpr int LAST = 38;

// Lets the tests loop over curves by number and also build values that have no name, such as 99 or
// -4 in KNOWN.
EaseType E(int value) { return static_cast<EaseType>(value); }

struct KnownValue {
    EaseType ease;
    float t;
    float expected;
};

// Values from the closed forms, worked by hand.
const KnownValue KNOWN[] = {
    {EaseType::linear, 0.3f, 0.3f},
    {EaseType::none, 0.3f, 0.3f},
    {EaseType::easeOutQuad, 0.5f, 0.75f},
    {EaseType::easeInQuad, 0.5f, 0.25f},
    {EaseType::easeInOutQuad, 0.25f, 0.125f},
    {EaseType::easeInOutQuad, 0.75f, 0.875f},
    {EaseType::easeInCubic, 0.5f, 0.125f},
    {EaseType::easeOutCubic, 0.5f, 0.875f},
    {EaseType::easeInOutCubic, 0.25f, 0.0625f},
    {EaseType::easeInQuart, 0.5f, 0.0625f},
    {EaseType::easeOutQuart, 0.5f, 0.9375f},
    {EaseType::easeInOutQuart, 0.75f, 0.96875f},
    {EaseType::easeInQuint, 0.5f, 0.03125f},
    {EaseType::easeOutQuint, 0.5f, 0.96875f},
    {EaseType::easeInOutQuint, 0.25f, 0.015625f},
    {EaseType::easeInSine, 0.5f, 1.0f - std::sqrt(0.5f)},
    {EaseType::easeOutSine, 0.5f, std::sqrt(0.5f)},
    {EaseType::easeInOutSine, 0.25f, (1.0f - std::sqrt(0.5f)) / 2.0f},
    {EaseType::easeInExpo, 0.5f, 0.03125f},
    {EaseType::easeOutExpo, 0.5f, 0.96875f},
    {EaseType::easeInOutExpo, 0.25f, 0.015625f},
    {EaseType::easeInCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
    {EaseType::easeOutCirc, 0.5f, std::sqrt(0.75f)},
    {EaseType::easeInOutCirc, 0.25f, (1.0f - std::sqrt(0.75f)) / 2.0f},
    // The first bounce lands at 1/2.75; the later ones peak at 0.75, 0.9375 and 0.984375.
    {EaseType::easeOutBounce, 1.0f / 2.75f, 1.0f},
    {EaseType::easeOutBounce, 0.5f, 0.765625f},
    {EaseType::easeOutBounce, 1.5f / 2.75f, 0.75f},
    {EaseType::easeOutBounce, 2.25f / 2.75f, 0.9375f},
    {EaseType::easeOutBounce, 2.625f / 2.75f, 0.984375f},
    {EaseType::easeInBounce, 0.5f, 0.234375f},
    {EaseType::easeInOutBounce, 0.25f, (1.0f - 0.765625f) / 2.0f},
    {EaseType::easeInBack, 0.5f, -0.0876975f},
    {EaseType::easeOutBack, 0.5f, 1.0876975f},
    {EaseType::easeInOutBack, 0.5f, 0.5f},
    {EaseType::easeInElastic, 0.5f, -0.015625f},
    {EaseType::easeOutElastic, 0.5f, 1.015625f},
    {EaseType::easeInOutElastic, 0.5f, 0.5f},
    {EaseType::spring, 0.25f, 1.0f + std::exp(-1.25f) * std::cos(0.125f * 3.14159265f)},
    {EaseType::shake, 0.05f, 0.05f + 0.3f * 0.95f},
    {EaseType::punch, 0.25f, 1.421875f},
    {EaseType::singleRun, 0.3f, 0.3f},
    {EaseType::clamped, 0.3f, 0.3f},
    {EaseType::pingPong, 0.3f, 0.3f},
    {EaseType::designerCurve, 0.3f, 0.3f},
    {E(99), 0.3f, 0.3f},
    {E(-4), 0.3f, 0.3f},
};

// Curves not listed count as monotonic, so a new curve that overshoots or swings back has to be
// added here or the monotonic test will fail on it.
bool IsMonotonic(EaseType e) {
    switch (e) {
        case EaseType::easeInBounce:
        case EaseType::easeOutBounce:
        case EaseType::easeInOutBounce:
        case EaseType::easeInBack:
        case EaseType::easeOutBack:
        case EaseType::easeInOutBack:
        case EaseType::easeInElastic:
        case EaseType::easeOutElastic:
        case EaseType::easeInOutElastic:
        case EaseType::spring:
        case EaseType::shake:
        case EaseType::punch:
            return false;
        default:
            return true;
    }
}

}  // namespace

TEST(Ease, KnownValues) {
    for (const KnownValue& c : KNOWN) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(Ease(c.ease, c.t), c.expected, 2e-6f);
    }
}

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumps) {
    // Goes one past LAST on purpose: a number without a curve must still run from 0 to 1, as the
    // entries 99 and -4 in KNOWN also expect.
    for (int v = FIRST; v <= LAST + 1; ++v) {
        SCOPED_TRACE(testing::Message() << "ease " << v);
        // Both ends are compared exactly, not within a tolerance, so rounding in a closed form
        // must not leak through at 0 or 1.
        EXPECT_EQ(Ease(E(v), 0.0f), 0.0f);
        EXPECT_EQ(Ease(E(v), 1.0f), 1.0f);
        // Outside [0, 1] the time is clamped.
        EXPECT_EQ(Ease(E(v), -0.5f), 0.0f);
        EXPECT_EQ(Ease(E(v), 1.5f), 1.0f);
        // The closed forms themselves meet the endpoints (the clamp only removes rounding).
        EXPECT_NEAR(Ease(E(v), 1e-4f), 0.0f, 0.02f);
        // The 0.02 leaves room for circ, the steepest at an end: 1e-4 away from it the curve has
        // already moved by about sqrt(2e-4) = 0.014.
        EXPECT_NEAR(Ease(E(v), 1.0f - 1e-4f), 1.0f, 0.02f);
        // No step anywhere: neighbouring samples stay close (circ, vertical at one end, is the
        // steepest: sqrt(2 / 2000) = 0.032).
        float previous = 0.0f;
        float largestJump = 0.0f;
        // Starts at 1 because previous already holds the value at t = 0. The sample count and the
        // limit below belong together: with 1000 samples circ alone would step by sqrt(2 / 1000) =
        // 0.045 and fail.
        for (int i = 1; i <= 2000; ++i) {
            const float value = Ease(E(v), i / 2000.0f);
            largestJump = std::max(largestJump, std::abs(value - previous));
            previous = value;
        }
        EXPECT_LT(largestJump, 0.035f);
    }
}

TEST(Ease, MonotonicCurvesNeverTurnBackOrLeaveTheRange) {
    for (int v = FIRST; v <= LAST; ++v) {
        if (!IsMonotonic(E(v))) continue;
        SCOPED_TRACE(testing::Message() << "ease " << v);
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            const float value = Ease(E(v), i / 1000.0f);
            // The slack of 1e-6 forgives rounding between neighbouring samples on flat stretches.
            // ASSERT ends the whole test at the first bad sample, so one broken curve does not
            // print up to a thousand failures, but later curves are then not checked.
            ASSERT_GE(value, previous - 1e-6f) << "at t = " << i / 1000.0f;
            ASSERT_LE(value, 1.0f);
            previous = value;
        }
    }
}

TEST(Ease, OvershootingCurvesPassTheirEndsByTheExpectedAmount) {
    // The extremes expected of one curve, measured over the whole run, ends included. A low of 0
    // or a high of 1 therefore means the curve does not pass that end.
    struct Overshoot {
        EaseType ease;
        float low;   // smallest value over [0, 1]
        float high;  // largest value
    };
    // Back overshoots by 10 % (the constant 1.70158 is chosen for that); Bounce stays within
    // [0, 1] but turns back; elastic, spring and punch peak on their first swing.
    const Overshoot cases[] = {
        {EaseType::easeInBack, -0.1f, 1.0f},     {EaseType::easeOutBack, 0.0f, 1.1f},
        {EaseType::easeInOutBack, -0.1f, 1.1f},  {EaseType::easeOutBounce, 0.0f, 1.0f},
        {EaseType::easeInBounce, 0.0f, 1.0f},    {EaseType::easeOutElastic, 0.0f, 1.37f},
        {EaseType::easeInElastic, -0.37f, 1.0f}, {EaseType::spring, 0.0f, 1.265f},
        {EaseType::punch, 0.0f, 1.443f},
    };
    for (const Overshoot& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease));
        // Starting both at 0 adds no false extreme, since the curves begin at 0.
        float low = 0.0f;
        float high = 0.0f;
        // Steps of 1/20000 are fine enough that the sample nearest a peak misses its height by far
        // less than the 0.01 allowed below.
        for (int i = 0; i <= 20000; ++i) {
            const float value = Ease(c.ease, i / 20000.0f);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        EXPECT_NEAR(low, c.low, 0.01f);
        EXPECT_NEAR(high, c.high, 0.01f);
    }
}

TEST(Ease, ContentNamesAndNumbersDecode) {
    engine::ComponentRegistry registry;
    for (int v = FIRST; v <= LAST; ++v) {
        // The table is indexed by the curve's number, so the order of the names has to match the
        // enum values.
        const std::string name(engine::EnumNames<EaseType>::names[static_cast<size_t>(v)]);
        SCOPED_TRACE(name);
        const nlohmann::json byName = name;
        const nlohmann::json byNumber = v;
        engine::LoadContext ctx("test.json", registry, nullptr);
        // Both outputs start as linear, so a Decode that reported success without writing its
        // result would fail the number checks for every other curve.
        EaseType fromName = EaseType::linear;
        EaseType fromNumber = EaseType::linear;
        EXPECT_TRUE(engine::Decode(engine::ContentNode(&byName), fromName, ctx));
        EXPECT_TRUE(engine::Decode(engine::ContentNode(&byNumber), fromNumber, ctx));
        EXPECT_EQ(static_cast<int>(fromName), v);
        EXPECT_EQ(static_cast<int>(fromNumber), v);
    }
    // Spot checks that the names sit on the right numbers.
    EXPECT_EQ(engine::EnumNames<EaseType>::names[2], "easeOutQuad");
    EXPECT_EQ(engine::EnumNames<EaseType>::names[15], "easeOutSine");
    EXPECT_EQ(engine::EnumNames<EaseType>::names[31], "easeInOutElastic");
    // Index 38 equals LAST, which ties the upper bound of the loops to a known name.
    EXPECT_EQ(engine::EnumNames<EaseType>::names[38], "designerCurve");

    // This begins with the valid name easeOutQuad, so it also shows that a name must match in full
    // and not just by its start.
    const nlohmann::json wrong = "easeOutQuadratic";
    engine::LoadContext ctx("test.json", registry, nullptr);
    EaseType out = EaseType::linear;
    EXPECT_FALSE(engine::Decode(engine::ContentNode(&wrong), out, ctx));
    // A failed decode leaves the caller's value as it was, so a default set beforehand survives a
    // misspelt name.
    EXPECT_EQ(out, EaseType::linear);
}
