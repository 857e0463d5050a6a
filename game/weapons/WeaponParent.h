#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/units/UnitWeapon.h"

namespace engine {
class Body;
class DriveJoint;
class Entity;
}  // namespace engine

namespace game {

class Combatant;

// The base of every weapon and ability a unit carries. It owns the attack rhythm they share:
// a cooldown that counts only while the owner can fight, a readiness flag, an attack request
// from the owner, a random wind-up, the weapon's own action (WhenAttack) and a physical swing
// of the weapon's body toward its aiming point. It also lets the weapon fall from a dead hand.
// Units reach it through its UnitWeapon side.
class WeaponParent : public UnitWeapon {
public:
    // What a template reference to "a weapon" expects at its path (any concrete weapon).
    static constexpr std::string_view StaticTypeName() { return "WeaponParent"; }

    engine::Ref<Combatant> stats;           // the owner; set by the owner at its start
    engine::Ref<engine::Entity> targetHit;  // aiming point of the swing (and launch point of throwers)
    bool IsDetachWhenDead = false;          // drops from the hand at the owner's death
    float knockbackForce = 500.0f;          // push given to a victim
    float swordForce = 750.0f;              // force of the swing toward targetHit
    float _currentCooldown = 0.0f;          // seconds counted since the last attack
    bool CanAttackDirectly = false;         // starts the battle ready
    float CooldownDuration = 3.0f;          // seconds between attacks
    bool CanSwing = false;                  // ready: an attack request is accepted
    float MinimalDelay = 0.0f;              // shortest wind-up, seconds
    float MaximalDelay = 0.0f;              // longest wind-up, seconds

    // The stored damage times the owner's anger factor, read at the moment of a hit or launch.
    float weaponDamage() const;
    // Stores the damage of one hit as given (no factor).
    void SetWeaponDamage(float value) { _weaponDamage = value; }
    float StoredDamage() const { return _weaponDamage; }

    // --- what the owner sees of it ---
    void SetOwner(Combatant* owner) override;
    // The record's damage, push, swing force, cooldown, readiness at start and detaching.
    void TakeStatistics(const WeaponStatistics& statistics) override;
    // Starts the wind-up and the action when ready; otherwise nothing.
    void Attack() override;
    bool IsReady() const override { return CanSwing; }
    float CooldownSeconds() const override { return CooldownDuration; }
    float SecondsSinceAttack() const override { return _currentCooldown; }
    // At the owner's death: a weapon that detaches becomes a free, heavy, limp body.
    void LetGoWeapon() override;

    // The weapon's own action, run after the wind-up.
    virtual void WhenAttack() = 0;

protected:
    // Once before the first frame of the concrete weapon.
    void Initialize();
    // Every frame of the concrete weapon.
    void CountCooldown(float dt);

    engine::Ref<engine::Body> swordRB;
    engine::Ref<engine::DriveJoint> swordJoint;

private:
    // Wind-up, action, swing, cooldown restart.
    engine::Routine AttackRoutine();

    float _weaponDamage = 0.0f;
};

}  // namespace game
