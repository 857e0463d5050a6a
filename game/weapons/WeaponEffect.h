#pragma once

#include "engine/scene/Component.h"

namespace game {

class Combatant;

// An optional companion of a melee weapon on the same object: every hit may stun the victim
// (a roll per hit) and/or set it burning (every hit, adding to the burn left).
class WeaponEffect : public engine::Component {
public:
    RAGTAG_COMPONENT(WeaponEffect)

    bool IsStun = false;
    float stunDuration = 2.0f;  // seconds of stun per successful roll
    float stunChange = 0.2f;    // chance of a stun per hit, 0-1 (a roll strictly below it stuns)
    bool IsBurn = false;
    float burnDuration = 2.0f;  // seconds of burn added per hit

    // Applies this hit's effects to `mov`, drawing the stun roll from the world's generator.
    // `by`: the striker, named as the burn's maker.
    void ApplyEffect(Combatant& mov, Combatant* by = nullptr);
};

}  // namespace game
