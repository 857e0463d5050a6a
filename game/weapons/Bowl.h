#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/weapons/Spear.h"

namespace game {

class Combatant;

// A launcher that throws a burst: each attack aims throwTimes projectiles, delayThrow seconds
// apart, at the list of successively nearer enemies the battle gives (its first entries in
// order, the last one again when the list is shorter), half a metre above each hip.
class Bowl : public Spear {
public:
    RAGTAG_COMPONENT(Bowl)

    static constexpr float AIM_RAISE = 0.5f;  // metres above the target's hip

    int throwTimes = 1;       // throws per attack
    float delayThrow = 0.2f;  // seconds between two throws

    // Takes the burst's targets from the battle and starts the burst (its first throw at once).
    void WhenAttack() override;

private:
    engine::Routine ThrowBurst();

    std::vector<engine::Ref<Combatant>> targetList;
};

}  // namespace game
