#include "game/weapons/Weapon.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/Teams.h"
#include "game/weapons/WeaponEffect.h"

namespace game {

namespace {

constexpr float MIN_DIRECTION_DISTANCE = 0.00001f;  // closer than this, a push has no direction
constexpr float SPARK_LIFETIME = 1.0f;              // seconds a spark copy lives
constexpr const char* REFLECT_TAG = "Reflect";      // shields: a swing passes through them

// The unit vector from `from` to `to`; zero when the two (nearly) coincide.
glm::vec3 DirectionTo(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 offset = to - from;
    const float distance = glm::length(offset);
    return distance <= MIN_DIRECTION_DISTANCE ? glm::vec3(0.0f) : offset / distance;
}

}  // namespace

void Weapon::OnStart() {
    Initialize();
    _audio = GetEntity().GetComponent<engine::AudioSource>();
    weaponEffect = GetEntity().GetComponent<WeaponEffect>();
}

void Weapon::OnFrame() {
    const float dt = GetWorld().time.deltaTime;
    CountCooldown(dt);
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
    Movement* owner = stats.Get();
    if ((owner && other->HasTag(TeamTag(owner->currTeam))) || other->HasTag(REFLECT_TAG)) return;

    Movement* victim = other->FindInParents<Movement>();
    if (!victim) {
        // Struck something that is no unit: the swing ends there. Something that was already
        // inside when the window opened only stays, and leaves the window open.
        if (entering) IsSwinging = false;
        return;
    }

    SpawnSpark();
    PlayHitSound();
    const glm::vec3 position = GetEntity().WorldPosition();
    const glm::vec3 push = DirectionTo(position, other->WorldPosition()) * knockbackForce;
    victim->TakeDamage(weaponDamage(), push);
    if (victim->canReflect) {
        const float reflected = victim->GetReflectDamage(position);
        if (owner) owner->DealDamage(reflected);
    }
    if (WeaponEffect* effect = weaponEffect.Get()) effect->ApplyEffect(*victim);
    IsSwinging = false;  // one swing hits one unit
}

void Weapon::SpawnSpark() const {
    if (!particleEffect.IsSet()) return;
    std::shared_ptr<const engine::Template> spark = particleEffect.Get();
    if (!spark) return;
    engine::World& world = GetWorld();
    const glm::vec3 position = GetEntity().WorldPosition();
    engine::Entity* copy = world.Instantiate(*spark, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    const Movement* owner = stats.Get();
    if (owner && owner->hip) {
        const glm::vec3 facing = DirectionTo(position, owner->hip->GetEntity().WorldPosition());
        const glm::vec3 up = GetEntity().Up();
        // Turned only when facing and up give a frame (not parallel, not zero).
        if (glm::length(glm::cross(up, facing)) > MIN_DIRECTION_DISTANCE)
            copy->SetWorldRotation(glm::quatLookAtLH(facing, up));
    }
    world.Destroy(copy, SPARK_LIFETIME);
}

void Weapon::PlayHitSound() {
    engine::AudioSource* audio = _audio.Get();
    if (!audio) return;
    if (!audioClips.empty())
        audio->clip = audioClips[static_cast<size_t>(GetWorld().random.Range(0, static_cast<int>(audioClips.size())))];
    audio->Play();
}

}  // namespace game
