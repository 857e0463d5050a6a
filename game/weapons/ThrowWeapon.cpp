#include "game/weapons/ThrowWeapon.h"

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Combatant.h"
#include "game/units/Facing.h"

namespace game {

void ThrowWeapon::OnStart() { Initialize(); }

void ThrowWeapon::OnFrame() {
    CountCooldown(GetWorld().time.deltaTime);
    // With a cooldown of 5 s the item reappears once the counter reaches 4 s.
    if (_currentCooldown >= REFILL_FRACTION * CooldownDuration && objectOnHand && !objectOnHand->IsActivated())
        objectOnHand->SetActivated(true);
}

void ThrowWeapon::WhenAttack() {
    const Combatant* owner = stats.Get();
    const Combatant* target = owner ? owner->CurrentTarget() : nullptr;
    const engine::Body* hip = target ? target->Hip() : nullptr;
    if (!hip) return;
    LaunchProjectile(hip->Position());
}

void ThrowWeapon::LaunchProjectile(const glm::vec3& targetPosition) {
    const glm::vec3 origin = targetHit ? targetHit->WorldPosition() : GetEntity().WorldPosition();
    vo = CalculateVelocity(targetPosition, origin, throwDuration);
    // A launch straight up or down has no frame with +Y as up: the launcher keeps its turn.
    if (const std::optional<glm::quat> along = LookAlong(vo)) GetEntity().SetWorldRotation(*along);
    if (objectOnHand) objectOnHand->SetActivated(false);
    WhenLaunch();
}

glm::vec3 ThrowWeapon::CalculateVelocity(const glm::vec3& target, const glm::vec3& origin, float time, float gravityY) {
    const glm::vec3 delta = target - origin;
    const float s = std::sqrt(delta.x * delta.x + delta.z * delta.z);
    // The time must be above zero, since both speeds are divided by it.
    const float v = s / time;
    // A target straight above or below leaves no horizontal direction; zero is used instead of
    // dividing by a length near zero.
    const float ux = s > MIN_DIRECTION_LENGTH ? delta.x / s : 0.0f;
    const float uz = s > MIN_DIRECTION_LENGTH ? delta.z / s : 0.0f;
    // Rising Δy in `time` against gravity: y(t) = vy t - |g| t² / 2.
    const float vy = delta.y / time + 0.5f * std::abs(gravityY) * time;
    // For an offset of (3, 1, 4), 1 s and gravity -10, s is 5 and vy is 1 + 5 = 6, giving (3, 6,
    // 4).
    return {ux * v, vy, uz * v};
}

glm::vec3 ThrowWeapon::CalculateVelocity(const glm::vec3& target, const glm::vec3& origin, float time) const {
    const engine::PhysicsWorld* physics = engine::Physics(GetWorld());
    const float g = physics ? physics->Gravity().y : engine::PhysicsWorld::GRAVITY;
    return CalculateVelocity(target, origin, time, g);
}

}  // namespace game
