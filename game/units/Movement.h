#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/units/Combatant.h"
#include "game/units/Teams.h"
#include "game/units/UnitDataManager.h"

namespace engine {
class Animator;
class Body;
class BoxCollider;
class DriveJoint;
class Entity;
class NavAgent;
class SteadyForce;
namespace render {
class MeshVisual;
class ParticleSystem;
}  // namespace render
}  // namespace engine

namespace game {

class UnitData;
class UnitWeapon;

// The controller on the root of every unit. It takes its statistics from its catalogue
// record and stands frozen in standby until the battle starts. In battle it picks targets by
// its targeting mode, walks its ragdoll there (a force on the hip and a turn of the hip's
// joint every physics step, never a move of the transform), asks its weapons to attack when
// in reach, and carries health, damage, the five status effects, death and the sinking
// despawn of the corpse. Every weapon, projectile and hazard acts on units through its
// Combatant side.
class Movement : public Combatant {
public:
    RAGTAG_COMPONENT(Movement)

    static constexpr float MAXIMUM_VELOCITY = 40.0f;  // bound on the hip's squared speed
    static constexpr float MAXIMUM_SPEED = 50.0f;
    static constexpr float MINIMUM_SPEED = 18.0f;
    static constexpr float HEAVY_WEIGHT = -500.0f;  // vertical steady force while airborne
    static constexpr float SPEED_BOOST_MANUAL = 1.25f;
    static constexpr float DESPAWN_TARGET_Y = -3.0f;
    static constexpr float DESPAWN_TIME = 4.0f;
    static constexpr float intervalPoison = 1.0f;
    static constexpr float POISON_DAMAGE = 10.0f;
    static constexpr float MAX_ROOT_DURATION = 3.0f;
    static constexpr float angerReceiveDamageMpy = 1.4f;
    static constexpr float angerDamageMpy = 1.1f;
    static constexpr float angerMovementMpy = 1.1f;
    static constexpr float intervalBurn = 1.0f;
    static constexpr float BURN_DAMAGE = 10.0f;

    // --- authored on the unit template ---
    std::string unitDataName;                      // the catalogue record's name; resolved at creation
    bool isStandby = true;                         // frozen: placed but not fighting
    bool IsManual = false;                         // the player drives the unit
    bool IsNavMesh = true;                         // steer along a navigation path instead of straight at the target
    engine::Ref<UnitWeapon> weaponScript;          // the unit's weapon or ability (none until its family exists)
    engine::Ref<UnitWeapon> otherWeaponScript;     // an optional second one
    engine::Ref<engine::Animator> targetAnimator;  // the animated skeleton's animator ("Walk")
    engine::Ref<engine::Entity> statusPos;         // anchor above the unit for effects
    engine::Ref<engine::DriveJoint> hipJoint;      // the hip's joint; its target turns the unit
    engine::Ref<engine::Body> hip;                 // the pelvis; every force and distance is the hip's
    engine::Ref<engine::Entity> manualBtn;         // this unit's entry in the manual-control list
    float minimumCombatDistance = 3.0f;
    float timeToCheck = 1.0f;  // re-pick interval of a Closest unit, seconds
    bool canManual = true;
    engine::Ref<engine::Entity> ManualCam;    // whose heading manual steering follows
    engine::Ref<engine::NavAgent> navAgent;   // a child agent used only to plan paths
    engine::Ref<engine::Entity> navObstacle;  // switched on at death: the living walk round the corpse
    float price = 100.0f;
    engine::Ref<engine::Entity> deadEyes;         // shown at death
    engine::Ref<engine::render::MeshVisual> smr;  // the renderer owning the body's material slots
    engine::render::Material matTeam1;            // blue team look (slots 0-2)
    engine::render::Material matTeam2;            // red team look
    engine::render::Material matPoison;           // slot 0 while poisoned
    bool isLookingLeft = false;                   // starts turned by 180 degrees (red units)
    engine::Ref<engine::Entity> angerEffect;
    engine::Ref<engine::Entity> stunnedEffect;
    engine::TemplateRef reflectEffect;  // spawned where a reflected blow lands
    bool canReflect = false;
    float reflectDamage = 30.0f;
    engine::Ref<engine::render::ParticleSystem> BurningEffect;

    // --- state ---
    // The record; reads as none once the catalogue that holds it is gone.
    engine::Ref<const UnitData> currentUnitData;
    engine::Ref<Movement> currentTarget;
    std::vector<engine::Ref<Movement>> allTarget;  // every living enemy, kept by an All unit
    UnitDataManager::RangeType rangeAttack = UnitDataManager::RangeType::Melee;
    UnitDataManager::TargetType targetType = UnitDataManager::TargetType::Closest;
    bool isDead = false;
    float realHealth = 0.0f;
    Teams currTeam = Teams::Team1;
    engine::Event<> OnUnitDead;
    engine::Event<> OnUnitStunned;

    float Health() const { return _health; }
    void SetHealth(float value) { _health = value; }
    float MoveSpeed() const { return _moveSpeed; }
    // Stores the value clamped into [MINIMUM_SPEED, MAXIMUM_SPEED].
    void SetMoveSpeed(float value);

    // Resolves the record by name (the catalogue's look-up) so the values are there at once.
    void OnCreate() override;
    void OnStart() override;
    // Target refresh and status effects; the despawn once dead.
    void OnFrame() override;
    // The walking step: weight, steering, turning, attacking, the speed limit.
    void OnPhysicsStep() override;

    // --- locomotion and targeting ---
    // Wakes the unit for battle (its side is set already): body let go, full health, placement
    // box off, path agent on, first target picked.
    void SetUp();
    // Picks a target by the unit's targeting mode through the battle's target queries.
    void ChangeTarget();
    // True when the target's hip is nearer than minimumCombatDistance.
    bool IsNearTarget() const;
    // Asks the weapons to attack (not while stunned); also the manual attack button.
    void TryAttack();
    // The hip rises at 1 m/s or more, or stands 2 m high or more.
    bool IsKeangkat() const;

    // --- health and damage ---
    // A hit with a push (the push is skipped while airborne); ignored by the dead.
    void TakeDamage(float weaponDamage, const glm::vec3& dir, Combatant* by = nullptr) override;
    // Plain damage, times 1.4 while angry; negative heals. Kills a living, active unit at 0.
    void DealDamage(float damage, Combatant* by = nullptr) override;
    // For callers that change Health directly.
    void CheckDeath();
    void Death();
    void SetPoison(float duration, Combatant* by = nullptr) override;
    void SetRootDuration(float dur) override;
    void SetAngryDuration(float dur) override;
    void SetStunDuration(float dur) override;
    void SetBurnDuration(float dur, Combatant* by = nullptr) override;
    void SetSpeed(float speed, bool isIncrease) override;
    void ResetSpeed() override;
    // 1.1 while angry: every weapon of the unit reads its damage through it.
    float GetDamageMultiplier() const override;
    // Spawns the reflect effect at `pos` facing this unit and answers the damage sent back.
    float GetReflectDamage(const glm::vec3& pos) override;
    // Able to fight: not dead, not in standby, the round running and not stunned.
    bool IsAlive() const override;
    // Puts the team look into the body's slots 0, 1 and 2.
    void ChangeColour();

    // --- what weapons see of the unit ---
    Teams Team() const override { return currTeam; }
    engine::Body* Hip() const override;
    engine::Entity* StatusAnchor() const override;
    Combatant* CurrentTarget() const override { return currentTarget.Get(); }
    // Through the battle's GetClosestTargets for an enemy of this unit's side.
    std::vector<Combatant*> ClosestEnemies(int count) override;
    bool IsDead() const override { return isDead; }
    bool CanReflect() const override { return canReflect; }
    engine::Event<>& DeathEvent() override { return OnUnitDead; }
    engine::Event<>& StunEvent() override { return OnUnitStunned; }
    engine::Event<const Hurt&>& HurtEvent() override { return onHurt; }

    // Read-outs of the status effects (for weapons, the screen and tests).
    bool IsPoisoned() const { return isPoison; }
    bool IsRooted() const { return isRooted; }
    bool IsAngry() const { return isAngry; }
    bool IsStunned() const { return isStunned; }
    bool IsBurning() const { return isBurning; }
    bool IsDespawning() const { return isDespawning; }
    float StunTimeLeft() const { return durationStun; }
    float RootTimeLeft() const { return durationRooted; }
    float BurnTimeLeft() const { return durationBurn; }
    float PoisonTimeLeft() const { return durationPoison; }
    // The last steering vector from the path (zero before the first).
    const glm::vec3& NavDirection() const { return navDirection; }
    // Every rigid body under the hip, the hip included (filled at start).
    const std::vector<engine::Ref<engine::Body>>& AllBodies() const { return allRigidbody; }

private:
    void SetUnitData();
    // Holds every body of the unit still (standby), or lets go.
    void HoldBody(bool value);
    void RefreshTarget(float dt);
    void UpdateStatusEffects(float dt);
    // A poison or burn tick: once `interval` seconds have gathered in `sinceTick`, `damage`
    // (no anger factor) and the death check.
    void TickDamage(float& sinceTick, float interval, float damage, float dt, Combatant* by);
    // Takes `amount` of health, checks for death and tells the HurtEvent (a unit dead before
    // tells nothing, nor does a heal).
    void LoseHealth(float amount, Combatant* by);
    // Alive, out of health and not in standby: the death check would kill it.
    bool WouldDie() const { return !isDead && _health <= 0.0f && !isStandby; }
    void UpdateDespawn(float dt);
    void CalculateNavMeshDirection();
    // Turning, walking and attacking all stop while stunned.
    bool CanAct() const { return !isStunned; }
    bool CanAttack() const { return !isStunned; }
    float GetMoveSpeedMultiplier() const;
    float GetDecreaseHealthMultiplier() const;
    void SetWalk(bool value);
    void GoStandbyOnSelf();

    float _health = 0.0f;
    float _moveSpeed = MINIMUM_SPEED;
    std::vector<engine::Ref<engine::Body>> allRigidbody;
    engine::Ref<engine::SteadyForce> cf;
    engine::Ref<engine::BoxCollider> boxColl;
    glm::vec3 currentWeight{0.0f};
    glm::vec3 navDirection{0.0f};
    float navThreshold = 1.0f;
    int prevCounter = -1;
    bool isWalking = false;
    float currTimer = 0.0f;
    bool showDeadEyes = true;
    float despawnCurrentTime = 0.0f;
    bool isDespawning = false;
    float durationPoison = 0.0f, durationDamagePoison = 0.0f;
    bool isPoison = false;
    float durationRooted = 0.0f;
    bool isRooted = false;
    float durationAnger = 0.0f;
    bool isAngry = false;
    bool isStunned = false;
    float durationStun = 0.0f;
    bool isBurning = false;
    float durationBurn = 0.0f, durationDamageBurn = 0.0f;
    engine::Ref<Combatant> poisonBy, burnBy;  // who made the poison and the burn, when known
    engine::Event<const Hurt&> onHurt;
    std::vector<glm::vec3> pathCorners;  // scratch for the path query
};

}  // namespace game
