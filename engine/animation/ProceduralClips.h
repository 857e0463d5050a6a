#pragma once

#include <array>
#include <cstddef>

#include <glm/gtc/quaternion.hpp>

namespace engine {

// The bones of a humanoid skeleton that the procedural clips move.
enum class Bone { Chest, Head, UpperArmL, UpperArmR, ForearmL, ForearmR, ThighL, ThighR, ShinL, ShinR };
inline constexpr size_t BONE_COUNT = 10;

// A pose as turns of every bone away from its rest pose, each turn in the axes of the bone's
// parent at rest (the body's axes: +X forward, +Y up, +Z to its right), with how much of it a
// layer lays over the pose below (0 leaves that bone alone).
struct BonePose {
    std::array<glm::quat, BONE_COUNT> turn;
    std::array<float, BONE_COUNT> weight{};

    BonePose() { turn.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
    glm::quat& operator[](Bone b) { return turn[size_t(b)]; }
    const glm::quat& operator[](Bone b) const { return turn[size_t(b)]; }
};

// One walk cycle (two steps) at `phase` in [0, 1), every bone weighted 1: the left thigh
// swings forward over the first half, each knee bends while its leg swings forward, the arms
// swing against the legs and the chest leans forward with a small bob and twist. `amount` in
// [0, 1] scales every angle (0 is the rest pose).
BonePose WalkPose(float phase, float amount);

// The one-shot gestures the animator can be cued to play.
enum class Gesture { Skill, Point, Show };
// Seconds a gesture lasts, blend in and out included.
float GestureLength(Gesture gesture);
// The gesture `seconds` after it began, weighted by its blend in and out (0 outside it).
// Skill: the right arm raised, then swung down and forward. Point: the right arm held out
// forward. Show: both arms raised overhead.
BonePose GesturePose(Gesture gesture, float seconds);

// Lays `layer` over `base`, bone by bone, by the layer's weights.
void LayOver(BonePose& base, const BonePose& layer);

}  // namespace engine
