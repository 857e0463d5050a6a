#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/units/Teams.h"

namespace engine {
class Body;
class Entity;
}  // namespace engine

namespace game {

class Combatant;

// One loss of health a unit took: how much it lost (no more than it had), who dealt it (none
// when nobody is known: a fall, a hazard, a blast or poison of unknown making) and whether it
// was the blow that killed.
struct Hurt {
    float health = 0.0f;
    Combatant* by = nullptr;
    bool killed = false;
};

// What a weapon, projectile, hazard or ability may ask of a unit: its side, its hip, its
// target, whether it lives, and the damage and status effects it can be given. The unit
// controller implements it; weapons never see more of a unit than this. It is a component,
// so an engine::Ref<Combatant> reads as none once the unit is gone.
class Combatant : public engine::Component {
public:
    // The unit a part belongs to: the first Combatant on `part` or above it, or nullptr (a
    // prop, the ground). Passes over units whose destruction was asked for.
    static Combatant* Of(const engine::Entity& part);

    // --- who and where ---
    virtual Teams Team() const = 0;
    // The pelvis: every force and distance is the hip's. nullptr on a unit built without one.
    virtual engine::Body* Hip() const = 0;
    // The anchor above the unit where effects appear, or nullptr.
    virtual engine::Entity* StatusAnchor() const = 0;
    // The unit it walks to and attacks, or nullptr.
    virtual Combatant* CurrentTarget() const = 0;
    // Up to `count` enemies, each nearer than every one before it, from the battle's list
    // (empty outside a battle).
    virtual std::vector<Combatant*> ClosestEnemies(int count) = 0;
    // Dead for good (a corpse); a unit in standby is not dead.
    virtual bool IsDead() const = 0;
    // Able to fight: not dead, not in standby, the round running and not stunned.
    virtual bool IsAlive() const = 0;

    // --- damage ---
    // A hit with a push `dir` (skipped while airborne); ignored by the dead. `by` is the unit
    // that struck, when known (it only names the hit's maker in the HurtEvent).
    virtual void TakeDamage(float weaponDamage, const glm::vec3& dir, Combatant* by = nullptr) = 0;
    // Plain damage, scaled by the unit's own factor (anger); negative heals. `by` as above.
    virtual void DealDamage(float damage, Combatant* by = nullptr) = 0;
    // What the unit's weapons multiply their damage by (anger), 1 normally.
    virtual float GetDamageMultiplier() const = 0;
    // True when blows landing on it are sent back.
    virtual bool CanReflect() const = 0;
    // Shows the reflect effect at `pos` and answers the damage sent back to the striker.
    virtual float GetReflectDamage(const glm::vec3& pos) = 0;

    // --- status effects (seconds are added to what is left) ---
    // Poison and burn remember `by`, when given, as the maker of their ticks.
    virtual void SetPoison(float duration, Combatant* by = nullptr) = 0;
    virtual void SetStunDuration(float dur) = 0;
    virtual void SetBurnDuration(float dur, Combatant* by = nullptr) = 0;
    virtual void SetRootDuration(float dur) = 0;
    virtual void SetAngryDuration(float dur) = 0;
    // Changes the walking speed by `speed` (within the units' limits).
    virtual void SetSpeed(float speed, bool isIncrease) = 0;
    // Back to the unit type's walking speed.
    virtual void ResetSpeed() = 0;

    // --- events ---
    // Raised once when the unit dies, before anything of the death is done.
    virtual engine::Event<>& DeathEvent() = 0;
    // Raised each time a stun takes hold.
    virtual engine::Event<>& StunEvent() = 0;
    // Raised at each loss of health of a unit that was not dead yet, before the death it causes
    // (which follows at once when `killed`).
    virtual engine::Event<const Hurt&>& HurtEvent() = 0;
};

}  // namespace game
