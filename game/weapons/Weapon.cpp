#include "game/weapons/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/core/Tags.h"
#include "game/units/Combatant.h"
#include "game/units/Effects.h"
#include "game/units/Facing.h"
#include "game/units/Teams.h"
#include "game/weapons/WeaponEffect.h"

namespace game {

namespace {

constexpr float SPARK_LIFETIME = 1.0f;  // seconds a spark copy lives

}  // namespace

void Weapon::OnStart() {
    Initialize();
    _audio = GetEntity().GetComponent<engine::AudioSource>();
    weaponEffect = GetEntity().GetComponent<WeaponEffect>();
}

void Weapon::OnFrame() {
    const float dt = GetWorld().time.deltaTime;
    CountCooldown(dt);
    // With the window at 0.55 s, a 0.02 s frame at 0.54 s brings the clock to 0.56 s and closes
    // it.
    if (IsSwinging && currDeactivateHitTime < DEACTIVE_HIT_TIME) {
        currDeactivateHitTime += dt;
        if (currDeactivateHitTime >= DEACTIVE_HIT_TIME) IsSwinging = false;
    }
}

void Weapon::WhenAttack() {
    IsSwinging = true;
    currDeactivateHitTime = 0.0f;
}

void Weapon::OnOverlapBegin(const engine::Contact& contact) { HitTest(contact, true); }

void Weapon::OnOverlapStay(const engine::Contact& contact) { HitTest(contact, false); }

void Weapon::HitTest(const engine::Contact& contact, bool entering) {
    engine::Entity* other = contact.other.Get();
    if (!IsSwinging || !other) return;
    Combatant* owner = stats.Get();
    // Own-team parts, and shields (a swing passes through them).
    if ((owner && other->HasTag(TeamTag(owner->Team()))) || other->HasTag(tags::REFLECT)) return;

    Combatant* victim = Combatant::Of(*other);
    if (!victim) {
        // Struck something that is no unit: the swing ends there. Something that was already
        // inside when the window opened only stays, and leaves the window open.
        if (entering) IsSwinging = false;
        return;
    }

    SpawnSpark();
    PlayHitSound();
    const glm::vec3 position = GetEntity().WorldPosition();
    const glm::vec3 push = UnitOrZero(other->WorldPosition() - position) * knockbackForce;
    victim->TakeDamage(weaponDamage(), push, owner);
    if (victim->CanReflect()) {
        const float reflected = victim->GetReflectDamage(position);
        if (owner) owner->DealDamage(reflected, victim);
    }
    if (WeaponEffect* effect = weaponEffect.Get()) effect->ApplyEffect(*victim, owner);
    IsSwinging = false;  // one swing hits one unit
}

void Weapon::SpawnSpark() const {
    if (!particleEffect.IsSet()) return;
    std::shared_ptr<const engine::Template> spark = particleEffect.Get();
    if (!spark) return;
    const glm::vec3 position = GetEntity().WorldPosition();
    const Combatant* owner = stats.Get();
    const engine::Body* hip = owner ? owner->Hip() : nullptr;
    const glm::vec3 facing = hip ? hip->GetEntity().WorldPosition() - position : glm::vec3(0.0f);
    SpawnEffect(GetWorld(), *spark, position, facing, GetEntity().Up(), SPARK_LIFETIME);
}

void Weapon::PlayHitSound() {
    engine::AudioSource* audio = _audio.Get();
    if (!audio) return;
    // With no clips listed, the source plays whatever clip it already holds.
    if (!audioClips.empty())
        audio->clip = audioClips[static_cast<size_t>(GetWorld().random.Range(0, static_cast<int>(audioClips.size())))];
    audio->Play();
}

}  // namespace game
