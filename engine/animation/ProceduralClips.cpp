#include "engine/animation/ProceduralClips.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

constexpr float TAU = 6.28318531f;
const glm::vec3 FORWARD_TILT_AXIS(0.0f, 0.0f, 1.0f);  // a positive turn swings a hanging limb forward
const glm::vec3 SIDE_AXIS(1.0f, 0.0f, 0.0f);          // a positive turn swings a hanging limb to the left
const glm::vec3 UP_AXIS(0.0f, 1.0f, 0.0f);            // a positive turn brings the right side forward

// Walk cycle angles, degrees at full amount.
constexpr float THIGH_SWING = 28.0f;
constexpr float KNEE_BEND = 50.0f;  // at the middle of a leg's forward swing
constexpr float KNEE_REST_BEND = 5.0f;
constexpr float ARM_SWING = 30.0f;
constexpr float ELBOW_BEND = 15.0f;  // extra, while the arm is forward
constexpr float CHEST_LEAN = 6.0f;
constexpr float CHEST_BOB = 2.0f;  // a nod twice a cycle, once per step
constexpr float CHEST_TWIST = 6.0f;
constexpr float HEAD_LEVEL = 4.0f;  // the head leans back a little against the chest's lean

glm::quat Turn(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// A value keyed over time, eased between keys; held at the first and last key outside them.
struct Key {
    float time;
    float value;
};
float Track(std::initializer_list<Key> keys, float t) {
    const Key* previous = keys.begin();
    if (t <= previous->time) return previous->value;
    for (const Key* k = keys.begin() + 1; k != keys.end(); ++k) {
        if (t <= k->time)
            return previous->value +
                   (k->value - previous->value) * Smooth((t - previous->time) / (k->time - previous->time));
        previous = k;
    }
    return previous->value;
}

// 0 to 1 over `in` seconds, 1 until `in` before the end, back to 0 at `length`.
float Envelope(float t, float length, float in, float out) {
    if (t < 0.0f || t > length) return 0.0f;
    return Smooth(t / in) * Smooth((length - t) / out);
}

void Set(BonePose& pose, Bone bone, const glm::quat& turn, float weight) {
    pose[bone] = turn;
    pose.weight[size_t(bone)] = weight;
}

}  // namespace

BonePose WalkPose(float phase, float amount) {
    const float s = std::sin(TAU * phase), c = std::cos(TAU * phase);
    const float a = std::clamp(amount, 0.0f, 1.0f);
    BonePose pose;
    pose.weight.fill(1.0f);
    pose[Bone::ThighL] = Turn(a * THIGH_SWING * s, FORWARD_TILT_AXIS);
    pose[Bone::ThighR] = Turn(-a * THIGH_SWING * s, FORWARD_TILT_AXIS);
    // A leg swings forward while its thigh angle grows: cos > 0 for the left, < 0 for the right.
    pose[Bone::ShinL] = Turn(-a * (KNEE_REST_BEND + KNEE_BEND * std::max(c, 0.0f)), FORWARD_TILT_AXIS);
    pose[Bone::ShinR] = Turn(-a * (KNEE_REST_BEND + KNEE_BEND * std::max(-c, 0.0f)), FORWARD_TILT_AXIS);
    pose[Bone::UpperArmL] = Turn(-a * ARM_SWING * s, FORWARD_TILT_AXIS);
    pose[Bone::UpperArmR] = Turn(a * ARM_SWING * s, FORWARD_TILT_AXIS);
    pose[Bone::ForearmL] = Turn(a * ELBOW_BEND * std::max(-s, 0.0f), FORWARD_TILT_AXIS);
    pose[Bone::ForearmR] = Turn(a * ELBOW_BEND * std::max(s, 0.0f), FORWARD_TILT_AXIS);
    const float nod = CHEST_BOB * std::cos(2.0f * TAU * phase);
    pose[Bone::Chest] = Turn(a * CHEST_TWIST * s, UP_AXIS) * Turn(-a * (CHEST_LEAN + nod), FORWARD_TILT_AXIS);
    pose[Bone::Head] = Turn(a * HEAD_LEVEL, FORWARD_TILT_AXIS);
    return pose;
}

float GestureLength(Gesture gesture) {
    switch (gesture) {
        case Gesture::Skill:
            return 0.6f;
        case Gesture::Point:
        case Gesture::Show:
            return 0.8f;
    }
    return 0.0f;
}

BonePose GesturePose(Gesture gesture, float t) {
    const float length = GestureLength(gesture);
    BonePose pose;
    switch (gesture) {
        case Gesture::Skill: {
            // Wind up overhead, strike down to forward-low, come back; the chest turns into it.
            const float w = Envelope(t, length, 0.08f, 0.12f);
            const float raise = Track({{0.0f, 0.0f}, {0.22f, 150.0f}, {0.38f, 35.0f}, {0.48f, 35.0f}, {0.6f, 0.0f}}, t);
            const float elbow =
                Track({{0.0f, 0.0f}, {0.22f, 30.0f}, {0.38f, -55.0f}, {0.48f, -55.0f}, {0.6f, 0.0f}}, t);
            const float twist = Track({{0.0f, 0.0f}, {0.22f, -10.0f}, {0.38f, 15.0f}, {0.48f, 15.0f}, {0.6f, 0.0f}}, t);
            Set(pose, Bone::UpperArmR, Turn(raise, FORWARD_TILT_AXIS), w);
            Set(pose, Bone::ForearmR, Turn(elbow, FORWARD_TILT_AXIS), w);
            Set(pose, Bone::Chest, Turn(twist, UP_AXIS), w);
            break;
        }
        case Gesture::Point: {
            const float w = Envelope(t, length, 0.15f, 0.15f);
            Set(pose, Bone::UpperArmR, Turn(85.0f, FORWARD_TILT_AXIS), w);
            Set(pose, Bone::ForearmR, Turn(-65.0f, FORWARD_TILT_AXIS), w);
            break;
        }
        case Gesture::Show: {
            const float w = Envelope(t, length, 0.15f, 0.15f);
            Set(pose, Bone::UpperArmL, Turn(150.0f, SIDE_AXIS), w);
            Set(pose, Bone::UpperArmR, Turn(-150.0f, SIDE_AXIS), w);
            Set(pose, Bone::ForearmL, Turn(-50.0f, FORWARD_TILT_AXIS), w);
            Set(pose, Bone::ForearmR, Turn(-50.0f, FORWARD_TILT_AXIS), w);
            break;
        }
    }
    return pose;
}

void LayOver(BonePose& base, const BonePose& layer) {
    for (size_t i = 0; i < BONE_COUNT; ++i) {
        const float w = std::clamp(layer.weight[i], 0.0f, 1.0f);
        if (w <= 0.0f) continue;
        base.turn[i] = w >= 1.0f ? layer.turn[i] : glm::normalize(glm::slerp(base.turn[i], layer.turn[i], w));
        base.weight[i] = std::max(base.weight[i], w);
    }
}

}  // namespace engine
