#include "game/weapons/SpeedEffect.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "game/units/Combatant.h"

namespace game {

void SpeedEffect::OnStart() {
    // No impact sound on a field: the base's set-up is not run.
    engine::Entity& self = GetEntity();
    _particleSystem = self.GetComponent<engine::render::ParticleSystem>();
    glm::vec3 at = self.WorldPosition();
    at.y = 0.0f;
    self.SetWorldPosition(at);
    if (engine::render::ParticleSystem* visual = _particleSystem.Get()) {
        visual->duration = destroyEffectDuration;
        visual->Play();
    }
}

void SpeedEffect::OnOverlapBegin(const engine::Contact& contact) {
    const engine::Entity* other = contact.other.Get();
    if (!other) return;
    Touch(contact, other->WorldPosition(), other->WorldRotation());
}

void SpeedEffect::OnOverlapEnd(const engine::Contact& contact) { Untouch(contact); }

void SpeedEffect::TakeEffect(Combatant& stats) {
    if (speed > 0.0f) weaponDamage = speed;
    stats.SetSpeed(weaponDamage, increaseSpeed);
}

void SpeedEffect::ReleaseEffect(Combatant& stats) { stats.ResetSpeed(); }

}  // namespace game
