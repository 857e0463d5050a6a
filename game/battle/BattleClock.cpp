#include "game/battle/BattleClock.h"

#include "engine/input/InputState.h"
#include "engine/scene/World.h"

namespace game {

void BattleClock::SetSpeed(int index) {
    if (index < 0 || index >= static_cast<int>(SPEEDS.size())) return;
    speedIndex = index;
    paused = false;
    credit = 0.0f;
}

bool BattleClock::ReadKeys(const engine::InputState& input) {
    static constexpr std::array<const char*, SPEEDS.size()> SPEED_KEYS{"1", "2", "3"};
    bool pressed = false;
    for (size_t i = 0; i < SPEED_KEYS.size(); ++i)
        if (input.KeyPressed(SPEED_KEYS[i])) {
            SetSpeed(static_cast<int>(i));
            pressed = true;
        }
    if (input.KeyPressed("P")) {
        TogglePause();
        pressed = true;
    }
    return pressed;
}

void BattleClock::DecideNextFrame(engine::World& world) {
    // The speeds are binary fractions: the credit adds up exactly.
    credit += Speed();
    const bool runs = credit >= 1.0f;
    if (runs) credit -= 1.0f;
    world.time.timeScale = runs ? 1.0f : 0.0f;
}

void BattleClock::Reset(engine::World& world) {
    speedIndex = 0;
    paused = false;
    credit = 0.0f;
    world.time.timeScale = 1.0f;
}

}  // namespace game
