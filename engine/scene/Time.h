#pragma once

#include <cstdint>

namespace engine {

// Game clock of one world. Frame time is whatever the caller passes (variable in the window,
// fixed in tests); physics runs in fixed steps of game time.
struct Time {
    static constexpr float FIXED_STEP = 0.02f;  // seconds of game time per physics step
    // Longest frame the clock accepts (seconds of game time); a longer hitch is cut to this so
    // a slow frame cannot make the physics fall further and further behind.
    static constexpr float MAX_FRAME_DELTA = 0.2f;

    float timeScale = 1.0f;         // game seconds per real second; 0 pauses
    double time = 0.0;              // game seconds since the world began
    double physicsElapsed = 0.0;    // game seconds simulated by physics steps
    float deltaTime = 0.0f;         // game seconds of this frame (FIXED_STEP inside a physics step)
    float realDeltaTime = 0.0f;     // real seconds of this frame
    double realElapsed = 0.0;       // real seconds since the world began
    uint64_t frameCount = 0;        // frames completed
    uint64_t physicsStepCount = 0;  // physics steps completed
    bool inPhysicsStep = false;
};

}  // namespace engine
