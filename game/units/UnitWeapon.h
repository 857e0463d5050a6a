#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace game {

class Combatant;

// The statistics a unit type hands its weapons at the start of a battle (from its catalogue
// record).
struct WeaponStatistics {
    float damage = 0.0f;          // one hit, before the owner's anger factor
    float knockbackForce = 0.0f;  // push given to a victim
    float swingForce = 0.0f;      // force of the swing toward the weapon's aiming point
    float cooldown = 0.0f;        // seconds between attacks
    bool attacksAtOnce = false;   // ready at the start of the battle, no cooldown first
    bool detachesWhenDead = false;
};

// What a unit may ask of the weapon or ability it carries: take its owner and statistics,
// attack, report its rhythm, and fall from a dead hand. Every weapon implements it; units
// never see more of a weapon than this.
class UnitWeapon : public engine::Component {
public:
    // What a template reference to "a weapon" expects at its path (any concrete weapon).
    static constexpr std::string_view StaticTypeName() { return "UnitWeapon"; }

    // The unit that carries it; set by that unit at its start.
    virtual void SetOwner(Combatant* owner) = 0;
    virtual void TakeStatistics(const WeaponStatistics& statistics) = 0;
    // Starts an attack when ready; otherwise nothing.
    virtual void Attack() = 0;
    // Ready: an attack request would be accepted now.
    virtual bool IsReady() const = 0;
    // Seconds between two attacks.
    virtual float CooldownSeconds() const = 0;
    // Seconds counted since the last attack (they count only while the owner can fight).
    virtual float SecondsSinceAttack() const = 0;
    // At the owner's death: a weapon that detaches drops from the hand.
    virtual void LetGoWeapon() = 0;
};

}  // namespace game
