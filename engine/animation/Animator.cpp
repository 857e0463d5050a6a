/*
 * Turns ground movement, a walk flag and named cues into local rotations of a figure's bones.
 * OnStart records the rest rotations and hip height that later frames build on, so it must run
 * first. Flags and cues only change stored state; OnFrame then measures speed, eases the walk in
 * or out, ages the gestures, layers them over the walk and writes the result.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"

namespace engine {

namespace {

constexpr float SPEED_SMOOTHING = 0.1f;  // seconds to follow ~63 % of a speed change
constexpr float SWING_SMOOTHING = 0.15f;
constexpr float MIN_HIP_HEIGHT = 0.1f;  // metres

// Exponential easing that doesn't depend on frame rate: from 0 toward 1 with smoothing 0.1, one
// step of 0.1 s gives about 0.63, and so do two of 0.05 s.
float Follow(float value, float target, float smoothing, float dt) {
    return value + (target - value) * (1.0f - std::exp(-dt / smoothing));
}

bool GestureNamed(std::string_view name, Gesture& out) {
    if (name == "Skill")
        out = Gesture::Skill;
    else if (name == "Point")
        out = Gesture::Point;
    else if (name == "Show")
        out = Gesture::Show;
    else
        return false;
    return true;
}

}  // namespace

void Animator::SetFlag(std::string_view name, bool value) {
    auto it = flags.find(name);
    if (it == flags.end())
        flags.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::Flag(std::string_view name) const {
    auto it = flags.find(name);
    return it != flags.end() && it->second;
}

void Animator::Cue(std::string_view name) {
    const double now = GetWorld().time.time;
    auto it = cueTimes.find(name);
    if (it == cueTimes.end())
        cueTimes.emplace(std::string(name), now);
    else
        it->second = now;
    Gesture gesture;
    if (!GestureNamed(name, gesture)) return;
    // A repeated cue restarts its gesture instead of stacking a second one, and moves it to the
    // end, so it is laid over the others.
    std::erase_if(playing, [&](const Playing& p) { return p.gesture == gesture; });
    playing.push_back({gesture, 0.0f});
}

// Returns -1 for a name never cued.
double Animator::SinceCue(std::string_view name) const {
    auto it = cueTimes.find(name);
    return it == cueTimes.end() ? -1.0 : GetWorld().time.time - it->second;
}

// Stride length is in hip heights; the floor keeps this divisor above zero.
float Animator::CycleLength() const { return std::max(strideLength, 0.01f) * hipHeight; }

std::array<Entity*, BONE_COUNT> Animator::Bones() const {
    // In the order of Bone.
    return {chest.Get(),    head.Get(),   upperArmL.Get(), upperArmR.Get(), forearmL.Get(),
            forearmR.Get(), thighL.Get(), thighR.Get(),    shinL.Get(),     shinR.Get()};
}

void Animator::OnStart() {
    const std::array<Entity*, BONE_COUNT> bones = Bones();
    for (size_t i = 0; i < BONE_COUNT; ++i)
        rest[i] = bones[i] ? bones[i]->LocalRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    Entity* legs = thighL ? thighL.Get() : thighR.Get();
    if (legs && legs->Parent()) {
        const glm::vec3 hip = GetEntity().WorldToLocalPoint(legs->Parent()->WorldPosition());
        hipHeight = std::max(hip.y, MIN_HIP_HEIGHT);
    }
}

void Animator::MeasureSpeed(float dt) {
    const Entity& source = speedSource ? *speedSource : GetEntity();
    const glm::vec3 position = source.WorldPosition();
    // The first call has no earlier position to compare, so it only stores one.
    if (!measured) {
        lastPosition = position;
        measured = true;
        return;
    }
    const glm::vec3 moved = position - lastPosition;
    // Stored before the teleport test, so a jump is dropped once and not measured again next
    // frame.
    lastPosition = position;
    const float distance = std::sqrt(moved.x * moved.x + moved.z * moved.z);
    // A teleport (respawn, placement) is not a stride.
    if (distance > 10.0f * CycleLength()) return;
    // With a cycle of 1.5 m, moving 0.3 m asks for 0.2 of a cycle, but a maxCadence of 2 over 0.02
    // s allows 0.04; phase 0.98 then wraps to 0.02.
    phase = std::fmod(phase + std::min(distance / CycleLength(), std::max(maxCadence, 0.0f) * dt), 1.0f);
    speed = Follow(speed, distance / dt, SPEED_SMOOTHING, dt);
    const float full = std::max(fullSwingSpeed * hipHeight, 0.01f);
    swing = Follow(swing, std::min(speed / full, 1.0f), SWING_SMOOTHING, dt);
}

BonePose Animator::CurrentPose() const {
    BonePose pose;
    if (walkWeight > 0.0f) {
        BonePose walk = WalkPose(phase, swing);
        // Smoothstep softens both ends of the linear blend: 0.25 becomes about 0.16.
        walk.weight.fill(walkWeight * walkWeight * (3.0f - 2.0f * walkWeight));
        LayOver(pose, walk);
    }
    for (const Playing& p : playing) LayOver(pose, GesturePose(p.gesture, p.seconds));
    return pose;
}

void Animator::OnFrame() {
    const float dt = GetWorld().time.deltaTime;
    // MeasureSpeed divides by dt, so a frame without time keeps the last pose.
    if (dt <= 0.0f) return;
    MeasureSpeed(dt);
    const float blend = walkBlendTime > 0.0f ? dt / walkBlendTime : 1.0f;
    walkWeight = std::clamp(walkWeight + (Flag("Walk") ? blend : -blend), 0.0f, 1.0f);
    for (Playing& p : playing) p.seconds += dt;
    std::erase_if(playing, [](const Playing& p) { return p.seconds >= GestureLength(p.gesture); });

    const BonePose pose = CurrentPose();
    const std::array<Entity*, BONE_COUNT> bones = Bones();
    for (size_t i = 0; i < BONE_COUNT; ++i) {
        if (!bones[i]) continue;
        // Bones nothing plays hold their rest rotation exactly.
        bones[i]->SetLocalRotation(pose.weight[i] > 0.0f ? glm::normalize(pose.turn[i] * rest[i]) : rest[i]);
    }
}

}  // namespace engine
