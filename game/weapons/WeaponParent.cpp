#include "game/weapons/WeaponParent.h"

#include "engine/physics/Body.h"
#include "engine/physics/DriveJoint.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Routine.h"
#include "engine/scene/World.h"
#include "game/units/Combatant.h"
#include "game/units/Facing.h"

namespace game {

namespace {
constexpr float DROPPED_MASS = 3.0f;
constexpr float DROPPED_VELOCITY_KEPT = 0.01f;
}  // namespace

void WeaponParent::SetOwner(Combatant* owner) { stats = owner; }

void WeaponParent::TakeStatistics(const WeaponStatistics& statistics) {
    SetWeaponDamage(statistics.damage);
    knockbackForce = statistics.knockbackForce;
    swordForce = statistics.swingForce;
    CooldownDuration = statistics.cooldown;
    CanAttackDirectly = statistics.attacksAtOnce;
    IsDetachWhenDead = statistics.detachesWhenDead;
}

float WeaponParent::weaponDamage() const {
    const Combatant* owner = stats.Get();
    return _weaponDamage * (owner ? owner->GetDamageMultiplier() : 1.0f);
}

void WeaponParent::Initialize() {
    swordRB = GetEntity().GetComponent<engine::Body>();
    _currentCooldown = 0.0f;
    CanSwing = CanAttackDirectly;
    if (IsDetachWhenDead) swordJoint = GetEntity().GetComponent<engine::DriveJoint>();
}

void WeaponParent::CountCooldown(float dt) {
    const Combatant* owner = stats.Get();
    if (!owner || !owner->IsAlive()) return;
    if (_currentCooldown >= CooldownDuration || CanSwing) return;
    _currentCooldown += dt;
    if (_currentCooldown >= CooldownDuration) CanSwing = true;
}

void WeaponParent::Attack() {
    if (!CanSwing) return;
    CanSwing = false;
    StartRoutine(AttackRoutine());
}

engine::Routine WeaponParent::AttackRoutine() {
    const float delay = GetWorld().random.Range(MinimalDelay, MaximalDelay);
    // Even a zero wind-up yields for a frame, so WhenAttack does not run inside the Attack call.
    if (delay > 0.0f)
        co_await engine::WaitSeconds{delay};
    else
        co_await engine::NextFrame{};
    WhenAttack();
    if (swordRB && targetHit) {
        swordRB->ApplyForce(UnitOrZero(targetHit->WorldPosition() - GetEntity().WorldPosition()) * swordForce);
    }
    // A count that ran full keeps CountCooldown idle until this reset, so the next cooldown starts
    // after the swing, not at the request.
    _currentCooldown = 0.0f;
}

void WeaponParent::LetGoWeapon() {
    if (!IsDetachWhenDead) return;
    if (swordRB) {
        swordRB->SetMass(DROPPED_MASS);
        swordRB->SetVelocity(swordRB->Velocity() * DROPPED_VELOCITY_KEPT);
    }
    if (engine::DriveJoint* joint = swordJoint.Get()) {
        joint->SetOtherBody(nullptr);
        joint->SetLinearMotion(engine::JointMotion::Free, engine::JointMotion::Free, engine::JointMotion::Free);
        joint->twistDrive.spring = 0.0f;
        joint->swingDrive.spring = 0.0f;
    }
}

}  // namespace game
