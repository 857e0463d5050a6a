#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/ProceduralClips.h"
#include "engine/scene/Component.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"

namespace engine {

// Poses an animated skeleton (a tree of plain transforms) every frame with procedural clips
// chosen by named parameters: the flag "Walk" plays a walk cycle whose phase follows the
// horizontal distance `speedSource` covers, and the cues "Skill", "Point" and "Show" play a
// short gesture each. Clips blend in and out; with none playing every bone holds the local
// rotation it had when the animator started. Unknown names are kept and mean nothing.
class Animator final : public Component {
public:
    RAGTAG_COMPONENT(Animator)

    // The bones it turns; any may be none.
    Ref<Entity> chest, head, upperArmL, upperArmR, forearmL, forearmR, thighL, thighR, shinL, shinR;
    // Whose horizontal motion drives the walk cycle (a unit's physical hip); none: its own entity.
    Ref<Entity> speedSource;
    // Metres covered in one walk cycle (two steps) per metre of rest hip height (the thighs'
    // parent above this entity), so bigger bodies take longer strides.
    float strideLength = 1.6f;
    // Speed, in hip heights per second, at which the walk swings fully; slower walks swing less.
    float fullSwingSpeed = 1.0f;
    // Most walk cycles per second: faster than this the strides lengthen instead, so the legs
    // never flail faster than the body's joints can follow.
    float maxCadence = 1.4f;
    float walkBlendTime = 0.2f;  // seconds to blend the walk in or out

    void SetFlag(std::string_view name, bool value);
    // False for a flag never set.
    bool Flag(std::string_view name) const;
    // Starts (or restarts) the gesture of that name.
    void Cue(std::string_view name);
    // Seconds of game time since `name` was last cued; a negative value when it never was.
    double SinceCue(std::string_view name) const;

    float WalkPhase() const { return phase; }        // [0, 1): 0 and 0.5 have both legs passing
    float WalkWeight() const { return walkWeight; }  // [0, 1]: how much of the walk shows
    float MeasuredSpeed() const { return speed; }    // m/s, horizontal, smoothed
    float CycleLength() const;                       // metres per walk cycle

    void OnStart() override;
    void OnFrame() override;

private:
    struct Playing {
        Gesture gesture;
        float seconds;
    };
    std::array<Entity*, BONE_COUNT> Bones() const;
    void MeasureSpeed(float dt);
    BonePose CurrentPose() const;

    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, double, std::less<>> cueTimes;  // game time of each name's last cue
    std::vector<Playing> playing;                         // in the order they were cued
    std::array<glm::quat, BONE_COUNT> rest;
    float hipHeight = 1.0f;
    glm::vec3 lastPosition{0.0f};
    bool measured = false;  // lastPosition holds a reading
    float phase = 0.0f;
    float walkWeight = 0.0f;
    float swing = 0.0f;  // [0, 1]: the walk's amount from its speed
    float speed = 0.0f;
};

}  // namespace engine
