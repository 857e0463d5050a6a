#pragma once

#include <array>

namespace engine {
class World;
struct InputState;
}  // namespace engine

namespace game {

// How fast the fight runs for the player watching it: full speed, half or a quarter, or paused.
//
// A slowed fight must play the very same as at full speed. Scaling every frame's game time
// would not do: units and weapons think once a frame, so frames of other lengths would change
// when they act between the fixed physics steps. Instead the clock lets whole frames through:
// at half speed every other frame runs at full game time and the one between is held (game
// time 0, as in a pause), at a quarter one frame in four. Held frames change nothing of the
// fight, so the game frames that run are those of a full-speed fight, spread over more real
// time. A pause holds every frame; the screen (its tweens run on real time) keeps working.
class BattleClock {
public:
    static constexpr std::array<float, 3> SPEEDS{1.0f, 0.5f, 0.25f};

    // The speed of `index` into SPEEDS (an index outside is ignored); unpauses.
    void SetSpeed(int index);
    // The next speed, after the slowest the first again; unpauses.
    void CycleSpeed() { SetSpeed((speedIndex + 1) % static_cast<int>(SPEEDS.size())); }
    void TogglePause() { paused = !paused; }
    // The keys of the fight: 1, 2 and 3 for the speeds, P for the pause. True when one was
    // pressed.
    bool ReadKeys(const engine::InputState& input);
    // Once a frame: whether the next frame runs or is held (the world's time scale 1 or 0).
    void DecideNextFrame(engine::World& world);
    // Full speed, not paused, the next frame running: what every placement phase and scene
    // change starts with.
    void Reset(engine::World& world);

    int SpeedIndex() const { return speedIndex; }
    bool IsPaused() const { return paused; }
    // Game seconds per real second on average.
    float Speed() const { return paused ? 0.0f : SPEEDS[speedIndex]; }

private:
    int speedIndex = 0;
    bool paused = false;
    float credit = 0.0f;  // frames' worth of game time owed; a frame runs when a whole one is
};

}  // namespace game
