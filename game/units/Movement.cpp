#include "game/units/Movement.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/SteadyForce.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiJoystick.h"
#include "game/units/Battlefield.h"
#include "game/units/Effects.h"
#include "game/units/Facing.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "game/units/UnitWeapon.h"

namespace game {

namespace {

constexpr glm::vec3 UP{0.0f, 1.0f, 0.0f};
constexpr float STANDBY_DAMPING = 0.0001f;  // what is left of a standby hip's motion each frame
constexpr float AIRBORNE_EXTRA_PULL = -25.0f;
constexpr float AIRBORNE_RISE = 1.0f;    // m/s upward
constexpr float AIRBORNE_HEIGHT = 2.0f;  // m
// Applied once per physics step while the hip is over the limit, so a fast unit is braked over
// several steps instead of being stopped at once.
constexpr float SPEED_LIMIT_SLOWDOWN = 0.8f;
constexpr float CORPSE_MASS = 0.6f;
constexpr float CORPSE_VELOCITY_KEPT = 0.15f;
// A corpse still in the air when its despawn falls due keeps this share: 4 m/s becomes 1 m/s.
constexpr float RISING_CORPSE_VELOCITY_KEPT = 0.25f;
constexpr float SINK_SECONDS = 2.0f;
constexpr float MANUAL_DEADZONE = 0.1f;
constexpr float EFFECT_SECONDS = 1.0f;  // a spawned effect's life

glm::vec3 Horizontal(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }

// The heading of an entity about the vertical: its forward axis (+Z, where a camera looks)
// flattened onto the ground.
glm::vec3 FlatForward(const engine::Entity& entity) { return UnitOrZero(Horizontal(entity.Forward())); }

}  // namespace

// Every change of speed made in this class passes through here, so a record asking for 10 walks at
// 18 and one asking for 70 at 50.
void Movement::SetMoveSpeed(float value) { _moveSpeed = std::clamp(value, MINIMUM_SPEED, MAXIMUM_SPEED); }

// A record that is already set wins over the name, and an empty name leaves the unit on its
// authored values without a warning.
void Movement::OnCreate() {
    if (currentUnitData || unitDataName.empty()) return;
    if (UnitDataManager* catalogue = UnitDataManager::Instance()) currentUnitData = catalogue->Find(unitDataName);
    if (currentUnitData)
        price = currentUnitData->price;
    else
        engine::Log::Warning("unit " + GetEntity().Name() + ": no catalogue record named \"" + unitDataName + "\"");
}

void Movement::OnStart() {
    SetUnitData();
    realHealth = _health;
    if (deadEyes) deadEyes->SetActivated(false);
    currTimer = timeToCheck;  // a Closest unit picks on its first active frame
    allTarget.clear();
    navDirection = glm::vec3(0.0f);
    for (UnitWeapon* weapon : {weaponScript.Get(), otherWeaponScript.Get()})
        if (weapon) weapon->SetOwner(this);
    if (hip) cf = hip->GetEntity().GetComponent<engine::SteadyForce>();
    boxColl = GetEntity().GetComponent<engine::BoxCollider>();
    if (cf) currentWeight = cf->force;
    if (stunnedEffect) stunnedEffect->SetActivated(false);
    if (angerEffect) angerEffect->SetActivated(false);
    allRigidbody.clear();
    if (hip)
        for (engine::Body* body : hip->GetEntity().FindAllInChildren<engine::Body>(true))
            allRigidbody.emplace_back(body);
    if (isLookingLeft && hipJoint) hipJoint->driveTarget = glm::angleAxis(glm::radians(180.0f), UP);
    if (navAgent) navAgent->SetEnabled(false);
    // Placed units stand exactly where they were put, at no cost to the physics, until the battle.
    if (isStandby && !isDead) HoldBody(true);
}

void Movement::SetUnitData() {
    const UnitData* found = currentUnitData.Get();
    if (!found) return;
    const UnitData& record = *found;
    _health = static_cast<float>(record.health);
    SetMoveSpeed(record.movementSpeed);
    minimumCombatDistance = record.minimumCombatDistance;
    rangeAttack = record.attackRange;
    targetType = record.targetType;
    price = record.price;
    canManual = record.canManual;
    const WeaponStatistics statistics{.damage = record.atkDamage,
                                      .knockbackForce = record.knockbackForce,
                                      .swingForce = record.swingForce,
                                      .cooldown = record.atkCooldown,
                                      .attacksAtOnce = record.canAttackDirectly,
                                      .detachesWhenDead = record.isDetachedWhenDead};
    for (UnitWeapon* weapon : {weaponScript.Get(), otherWeaponScript.Get()})
        if (weapon) weapon->TakeStatistics(statistics);
}

// Walks the whole unit from its root, whereas allRigidbody holds just the bodies from the hip
// down.
void Movement::HoldBody(bool value) {
    for (engine::Body* body : GetEntity().FindAllInChildren<engine::Body>(true)) body->SetHeld(value);
}

// Expects OnStart to have run, since realHealth is filled there.
void Movement::SetUp() {
    isStandby = false;
    HoldBody(false);
    isDead = false;
    _health = realHealth;
    if (boxColl) boxColl->SetEnabled(false);
    if (navAgent) {
        // The agent is brought back onto its parent before it is enabled, so that it starts
        // planning from where the unit stands.
        navAgent->GetEntity().SetLocalPosition(glm::vec3(0.0f));
        navAgent->SetEnabled(true);
    }
    // Comes last, when the unit is already awake and healthy. Without a battle the previous target
    // is kept.
    ChangeTarget();
}

// A one-off pick without fallback: the query's answer is stored even when it is empty, and
// RefreshTarget deals with that on a later frame.
void Movement::ChangeTarget() {
    const Battlefield* battle = Battlefield::Current();
    if (!battle) return;
    using Target = UnitDataManager::TargetType;
    switch (targetType) {
        case Target::Closest:
            // The last argument chooses the side: false looks for an enemy, true for a friend.
            currentTarget = battle->GetClosestTarget(this, currTeam, false);
            break;
        case Target::Furthest:
            currentTarget = battle->GetFurthestTarget(hip.Get(), currTeam);
            break;
        case Target::Random:
            currentTarget = battle->GetRandomTarget(currTeam);
            break;
        case Target::Closest_Friend:
            currentTarget = battle->GetClosestTarget(this, currTeam, true);
            break;
        // An All unit gets its target and its list in RefreshTarget, on the first frame after
        // waking. Unknown is given no target by either method.
        case Target::All:
        case Target::Unknown:
            break;
    }
}

// Measures the full distance, height included, and strictly: with a reach of 3, a target exactly 3
// m away is still out of reach.
bool Movement::IsNearTarget() const {
    const Movement* target = currentTarget.Get();
    if (!target || !target->hip || !hip) return false;
    return glm::distance(target->hip->Position(), hip->Position()) < minimumCombatDistance;
}

void Movement::TryAttack() {
    if (!CanAttack()) return;
    if (UnitWeapon* weapon = weaponScript.Get()) weapon->Attack();
    if (UnitWeapon* weapon = otherWeaponScript.Get()) weapon->Attack();
}

// Either condition is enough, so a hip resting at 2.5 m counts as airborne even when it does not
// move.
bool Movement::IsKeangkat() const {
    if (!hip) return false;
    return hip->Velocity().y >= AIRBORNE_RISE || hip->Position().y >= AIRBORNE_HEIGHT;
}

float Movement::GetMoveSpeedMultiplier() const { return isAngry ? angerMovementMpy : 1.0f; }
float Movement::GetDecreaseHealthMultiplier() const { return isAngry ? angerReceiveDamageMpy : 1.0f; }
float Movement::GetDamageMultiplier() const { return isAngry ? angerDamageMpy : 1.0f; }

engine::Body* Movement::Hip() const { return hip.Get(); }

engine::Entity* Movement::StatusAnchor() const { return statusPos.Get(); }

std::vector<Combatant*> Movement::ClosestEnemies(int count) {
    std::vector<Combatant*> enemies;
    if (const Battlefield* battle = Battlefield::Current())
        for (Movement* unit : battle->GetClosestTargets(this, currTeam, count, false)) enemies.push_back(unit);
    return enemies;
}

// Narrower than !isDead: a standing unit also answers false in standby, while stunned or after the
// round. With no battle present the round check is skipped.
bool Movement::IsAlive() const {
    if (isDead || isStandby) return false;
    if (const Battlefield* battle = Battlefield::Current(); battle && battle->IsRoundFinished()) return false;
    return !isStunned;
}

// --- every frame ---

void Movement::OnFrame() {
    const float dt = GetWorld().time.deltaTime;
    if (isDead) {
        UpdateDespawn(dt);
        return;
    }
    // Returning here also freezes the effect timers, so a poison given in standby starts to run
    // down only after the unit wakes.
    if (isStandby) {
        if (hip) {
            hip->SetVelocity(hip->Velocity() * STANDBY_DAMPING);
            hip->SetAngularVelocity(hip->AngularVelocity() * STANDBY_DAMPING);
        }
        return;
    }
    // Targets go first, and RefreshTarget may put the unit into standby. The effects still run in
    // that same frame, but CheckDeath then no longer kills.
    RefreshTarget(dt);
    UpdateStatusEffects(dt);
}

// Used when no target is left. Pointing at itself keeps currentTarget filled, and standby stops
// both loops, so the unit rests until SetUp wakes it.
void Movement::GoStandbyOnSelf() {
    isStandby = true;
    currentTarget = this;
}

// How often a target is replaced depends on the mode: Closest by timer, All when the enemy's death
// count changes, the others when the present target is dead or gone.
void Movement::RefreshTarget(float dt) {
    const Battlefield* battle = Battlefield::Current();
    if (!battle) return;
    using Target = UnitDataManager::TargetType;
    switch (targetType) {
        case Target::Closest:
            currTimer += dt;
            // With timeToCheck at 1 and frames of 0.25 s, the pick falls on every fourth frame.
            // The overshoot is dropped, not carried over.
            if (currTimer >= timeToCheck) {
                currentTarget = battle->GetClosestTarget(this, currTeam, false);
                if (!currentTarget) GoStandbyOnSelf();
                currTimer = 0.0f;
            }
            return;
        case Target::All: {
            const int counter = battle->DeadCounter(currTeam == Teams::Team1 ? Teams::Team2 : Teams::Team1);
            // prevCounter starts at -1, so even a count of 0 differs and the first frame fills the
            // list. Later the queries run only after an enemy has died.
            if (counter == prevCounter) return;
            currentTarget = battle->GetClosestTarget(this, currTeam, false);
            const auto all = battle->GetAllTarget(currTeam);
            allTarget.clear();
            if (all)
                for (Movement* unit : *all) allTarget.emplace_back(unit);
            prevCounter = counter;
            // The list may be absent or the target empty; either one means nobody is left to
            // fight.
            if (!all || !currentTarget) isStandby = true;
            return;
        }
        case Target::Furthest:
        case Target::Random:
        case Target::Closest_Friend:
        case Target::Unknown: {
            const Movement* target = currentTarget.Get();
            if (target && !target->isDead) return;
            if (targetType == Target::Unknown) return;
            if (targetType == Target::Closest_Friend)
                currentTarget = battle->GetClosestTarget(this, currTeam, true);
            else if (targetType == Target::Random)
                currentTarget = battle->GetRandomTarget(currTeam);
            else
                currentTarget = battle->GetFurthestTarget(hip.Get(), currTeam);
            if (!currentTarget) GoStandbyOnSelf();
            return;
        }
    }
}

void Movement::UpdateStatusEffects(float dt) {
    // Poison
    if (isPoison) {
        if (durationPoison <= 0.0f) {
            isPoison = false;
            ChangeColour();
        } else {
            durationPoison -= dt;
            TickDamage(durationDamagePoison, intervalPoison, POISON_DAMAGE, dt, poisonBy.Get());
        }
    }
    // Root
    if (isRooted) {
        if (durationRooted > 0.0f) {
            durationRooted -= dt;
            if (hip) hip->SetPositionLock(true, true, true);
        } else {
            if (hip) {
                hip->SetPositionLock(false, false, false);
                hip->SetRotationLock(false, false, false);
            }
            isRooted = false;
        }
    }
    // Anger
    if (isAngry) {
        if (durationAnger <= 0.0f) {
            if (angerEffect) angerEffect->SetActivated(false);
            isAngry = false;
        } else {
            durationAnger -= dt;
        }
    }
    // Stun
    if (isStunned) {
        if (durationStun <= 0.0f) {
            isStunned = false;
            if (stunnedEffect) stunnedEffect->SetActivated(false);
        } else {
            durationStun -= dt;
        }
    }
    // Burn
    if (isBurning) {
        if (durationBurn <= 0.0f) {
            isBurning = false;
            if (BurningEffect) BurningEffect->Stop();
        } else {
            durationBurn -= dt;
            TickDamage(durationDamageBurn, intervalBurn, BURN_DAMAGE, dt, burnBy.Get());
        }
    }
}

void Movement::TickDamage(float& sinceTick, float interval, float damage, float dt, Combatant* by) {
    sinceTick += dt;
    if (sinceTick < interval) return;
    LoseHealth(damage, by);
    sinceTick = 0.0f;
}

void Movement::LoseHealth(float amount, Combatant* by) {
    const float had = _health;
    _health -= amount;
    // Told before the death it may cause, whose consequences may end the round.
    if (!isDead && amount > 0.0f)
        onHurt.Raise(Hurt{.health = std::min(amount, std::max(had, 0.0f)), .by = by, .killed = WouldDie()});
    CheckDeath();
}

// Waits DESPAWN_TIME after death, then sinks the corpse, provided it lies on the ground.
void Movement::UpdateDespawn(float dt) {
    if (isDespawning) return;
    despawnCurrentTime += dt;
    if (despawnCurrentTime < DESPAWN_TIME) return;
    // A flying corpse is slowed and given a fresh 4 s wait, which repeats until the hip is low and
    // no longer rising.
    if (IsKeangkat()) {
        for (const auto& body : allRigidbody)
            if (body) body->SetVelocity(body->Velocity() * RISING_CORPSE_VELOCITY_KEPT);
        despawnCurrentTime = 0.0f;
        return;
    }
    // Kinematic bodies ignore gravity and contacts, so physics does not fight the tween that
    // lowers the unit.
    for (const auto& body : allRigidbody)
        if (body) body->SetKinematic(true);
    // Guards against starting a second tween on the next frame.
    isDespawning = true;
    engine::Entity& self = GetEntity();
    // The callback runs two seconds later and holds a Ref, not a raw pointer, because the unit may
    // be destroyed before the tween ends.
    engine::Ref<engine::Entity> unit(&self);
    engine::Tweens(GetWorld()).MoveWorldY(self, DESPAWN_TARGET_Y, SINK_SECONDS).SetOnComplete([unit] {
        if (engine::Entity* e = unit.Get()) e->SetActivated(false);
    });
}

// --- every physics step ---

void Movement::SetWalk(bool value) {
    if (targetAnimator) targetAnimator->SetFlag("Walk", value);
}

void Movement::OnPhysicsStep() {
    const Battlefield* battle = Battlefield::Current();
    if (isDead || isStandby || !hip || (battle && battle->IsRoundFinished())) {
        SetWalk(false);
        return;
    }
    const float step = engine::Time::FIXED_STEP;
    // Brings the planner back under the unit each step, so that it does not wander off and the
    // next path starts here.
    if (navAgent) navAgent->GetEntity().SetLocalPosition(glm::vec3(0.0f));

    // Weight: an airborne unit is pulled down hard and its rise turned round.
    if (IsKeangkat()) {
        if (cf) cf->force = glm::vec3(0.0f, HEAVY_WEIGHT, 0.0f);
        const glm::vec3 v = hip->Velocity();
        hip->SetVelocity({v.x, -v.y, v.z});
        hip->ApplyForce(glm::vec3(0.0f, AIRBORNE_EXTRA_PULL * step, 0.0f));
    } else if (cf) {
        cf->force = currentWeight;
    }

    const Movement* target = currentTarget.Get();
    // A self-steering unit has nothing to do without a target that has a hip. A manual one goes
    // on, since the joystick gives its direction.
    if (!IsManual && (!target || !target->hip)) return;

    // Steering.
    glm::vec3 d(0.0f);
    if (IsManual) {
        if (const engine::ui::UiJoystick* stick = battle ? battle->GameJoystick() : nullptr)
            d = UnitOrZero({stick->Horizontal(), 0.0f, stick->Vertical()});
    } else if (IsNavMesh && navAgent && navAgent->IsEnabled() && navAgent->PlanPath(target->hip->Position())) {
        CalculateNavMeshDirection();
        d = navDirection;
    } else {
        // Straight line over the ground, taken when navigation is off or no path could be planned.
        d = UnitOrZero(Horizontal(target->hip->Position() - hip->Position()));
    }

    isWalking = false;
    if (CanAct()) {
        const float m = GetMoveSpeedMultiplier();
        if (!IsManual) {
            // Only the flat part counts, because a path direction carries the hip's height in y.
            // When the target is directly above or below, the old heading stays.
            if (glm::length(Horizontal(d)) > MIN_DIRECTION_LENGTH && hipJoint) hipJoint->driveTarget = FacingYaw(d);
            if (IsNearTarget()) {
                // Within reach the unit turns and strikes but gets no walking force.
                TryAttack();
            } else {
                // The anger factor scales the force: a speed of 20 pushes with 20 when calm and
                // with 22 when angry.
                hip->ApplyForce(d * MoveSpeed() * m);
                isWalking = true;
            }
        } else if (glm::length(d) >= MANUAL_DEADZONE) {
            // Joystick up walks away from the camera, right walks to the camera's right.
            glm::vec3 forward = ManualCam ? FlatForward(*ManualCam) : glm::vec3(1.0f, 0.0f, 0.0f);
            // A camera looking straight down has no flat heading, so the world's X axis stands in
            // for it.
            if (glm::length(forward) <= MIN_DIRECTION_LENGTH) forward = {1.0f, 0.0f, 0.0f};
            // This order of the cross product gives the camera's right: a forward of (0, 0, 1)
            // yields (-1, 0, 0). Swapped operands would mirror left and right.
            const glm::vec3 right = glm::cross(forward, UP);
            const glm::vec3 direction = UnitOrZero(right * d.x + forward * d.z);
            if (hipJoint) hipJoint->driveTarget = FacingYaw(direction);
            // Manual walking is a quarter stronger: a speed of 20 gives 25, or 27.5 when angry.
            hip->ApplyForce(direction * MoveSpeed() * SPEED_BOOST_MANUAL * m);
            isWalking = true;
        }
        SetWalk(isWalking);
    }

    // Speed limit (compared squared).
    const glm::vec3 v = hip->Velocity();
    // The bound of 40 equals about 6.3 m/s, vertical motion included. A velocity of (6, 0, 3) has
    // the square 45 and drops to (4.8, 0, 2.4), whose square is 28.8.
    if (glm::dot(v, v) > MAXIMUM_VELOCITY) hip->SetVelocity(v * SPEED_LIMIT_SLOWDOWN);
}

// Heads for the first corner farther than navThreshold, leaving out corner 0. From a hip at (0, 1,
// 0), a corner 0.5 m away is skipped and one at (3, 1, 4) gives (0.6, 1, 0.8). If all corners are
// near, the previous direction remains.
void Movement::CalculateNavMeshDirection() {
    const std::vector<glm::vec3>& corners = navAgent->PathCorners();
    const glm::vec3 at = hip->Position();
    for (size_t i = 1; i < corners.size(); ++i) {
        if (glm::distance(corners[i], at) <= navThreshold) continue;
        navDirection = UnitOrZero(corners[i] - at);
        // The path's pull keeps the hip's height as its vertical part: a lift while walking.
        navDirection.y = at.y;
        return;
    }
}

// --- health and damage ---

void Movement::TakeDamage(float weaponDamage, const glm::vec3& dir, Combatant* by) {
    if (isDead) return;
    if (!IsKeangkat() && hip) hip->ApplyForce(dir);
    DealDamage(weaponDamage, by);
}

void Movement::DealDamage(float damage, Combatant* by) { LoseHealth(damage * GetDecreaseHealthMultiplier(), by); }

void Movement::CheckDeath() {
    if (WouldDie()) Death();
}

void Movement::Death() {
    OnUnitDead.Raise();
    if (deadEyes) deadEyes->SetActivated(showDeadEyes);
    isDead = true;
    if (navObstacle) navObstacle->SetActivated(true);
    Battlefield* battle = Battlefield::Current();
    if (battle) battle->IncreaseDeadCounter(currTeam);
    if (battle && currTeam == Teams::Team1) battle->SetManualButtonDead(manualBtn.Get(), this);
    if (hipJoint) {
        hipJoint->twistDrive.spring = 0.0f;
        hipJoint->swingDrive.spring = 0.0f;
    }
    for (const auto& body : allRigidbody) {
        if (!body) continue;
        body->SetMass(CORPSE_MASS);
        body->SetVelocity(body->Velocity() * CORPSE_VELOCITY_KEPT);
    }
    if (cf) cf->SetEnabled(false);
    if (UnitWeapon* weapon = weaponScript.Get()) weapon->LetGoWeapon();
    if (UnitWeapon* weapon = otherWeaponScript.Get()) weapon->LetGoWeapon();
}

void Movement::SetPoison(float duration, Combatant* by) {
    if (by) poisonBy = by;
    if (smr) smr->SetMaterial(0, matPoison);
    isPoison = true;
    durationPoison += duration;
}

void Movement::SetRootDuration(float dur) {
    isRooted = true;
    // Stacks like the other effects but is capped: 2 s left plus 2 s gives 3 s, so repeated hits
    // cannot pin a unit for longer at a time.
    durationRooted = std::min(durationRooted + dur, MAX_ROOT_DURATION);
}

void Movement::SetAngryDuration(float dur) {
    durationAnger += dur;
    isAngry = true;
    if (angerEffect) angerEffect->SetActivated(true);
}

void Movement::SetStunDuration(float dur) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // values.
    if (!(dur > 0.0f)) return;
    durationStun += dur;
    isStunned = true;
    if (stunnedEffect) stunnedEffect->SetActivated(true);
    OnUnitStunned.Raise();
}

void Movement::SetBurnDuration(float dur, Combatant* by) {
    if (!(dur > 0.0f)) return;
    if (by) burnBy = by;
    isBurning = true;
    durationBurn += dur;
    if (BurningEffect) BurningEffect->Play();
}

// The sum is clamped: 45 raised by 10 stops at 50. ResetSpeed returns to the record's speed.
void Movement::SetSpeed(float speed, bool isIncrease) { SetMoveSpeed(MoveSpeed() + (isIncrease ? speed : -speed)); }

void Movement::ResetSpeed() {
    if (const UnitData* record = currentUnitData.Get()) SetMoveSpeed(record->movementSpeed);
}

// The damage is returned even without an effect or a hip. canReflect is not tested here.
float Movement::GetReflectDamage(const glm::vec3& pos) {
    if (auto effect = reflectEffect.Get(); effect && hip)
        SpawnEffect(GetWorld(), *effect, pos, hip->Position() - pos, GetEntity().WorldRotation() * UP, EFFECT_SECONDS);
    return reflectDamage;
}

void Movement::ChangeColour() {
    if (!smr) return;
    const engine::render::Material& team = currTeam == Teams::Team1 ? matTeam1 : matTeam2;
    for (int slot = 0; slot < 3; ++slot) smr->SetMaterial(slot, team);
}

}  // namespace game
