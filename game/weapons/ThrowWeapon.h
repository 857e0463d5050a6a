#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Ref.h"
#include "game/weapons/WeaponParent.h"

namespace engine {
class Entity;
}

namespace game {

// A launcher that throws on a ballistic arc: its action computes the launch velocity that
// lands a projectile on the target's hip after a fixed flight time, turns the launcher along
// it, hides the item held in the hand and hands over to the launch step (WhenLaunch) that
// concrete launchers fill in. The hand is refilled when 80 % of the cooldown has passed.
class ThrowWeapon : public WeaponParent {
public:
    RAGTAG_COMPONENT(ThrowWeapon)

    static constexpr float REFILL_FRACTION = 0.8f;  // share of the cooldown after which the hand is refilled

    engine::Ref<engine::Entity>
        objectOnHand;            // the item shown in the hand while a throw is coming; none: nothing shown
    float throwDuration = 1.0f;  // flight time, seconds, the launch velocity is computed for

    void OnStart() override;
    // The cooldown, then the hand's refill.
    void OnFrame() override;
    // One throw at the hip of the owner's current target (nothing without one).
    void WhenAttack() override;
    // Aims at `targetPosition` from targetHit, turns the launcher along the launch velocity,
    // hides the hand's item and launches.
    void LaunchProjectile(const glm::vec3& targetPosition);
    // The launch velocity of the last launch, m/s.
    const glm::vec3& LaunchVelocity() const { return vo; }

    // The velocity that carries a body from `origin` to `target` in `time` seconds under the
    // vertical gravity `gravityY` (m/s², negative downward) with no drag.
    static glm::vec3 CalculateVelocity(const glm::vec3& target, const glm::vec3& origin, float time, float gravityY);

protected:
    // The same under the physics world's gravity (the standard gravity without a physics world).
    glm::vec3 CalculateVelocity(const glm::vec3& target, const glm::vec3& origin, float time) const;
    // Spawns the projectile; nothing here.
    virtual void WhenLaunch() {}

    glm::vec3 vo{0.0f};
};

}  // namespace game
