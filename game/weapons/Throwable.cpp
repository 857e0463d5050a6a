#include "game/weapons/Throwable.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/TrailVisual.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/core/Tags.h"
#include "game/units/Combatant.h"
#include "game/units/Effects.h"
#include "game/units/Facing.h"

namespace game {

namespace {

constexpr float UNIT_SCALE_TOLERANCE = 1e-10f;  // squared distance of a local scale from (1, 1, 1)
// The removal armed at launch comes this long after either lifetime could have ended, so it
// only acts when the copy stopped counting (switched off with a unit it hangs in, say).
constexpr float REMOVAL_MARGIN = 1.0f;

}  // namespace

void Throwable::Initialize() {
    engine::Entity& self = GetEntity();
    rb = self.GetComponent<engine::Body>();
    coll = self.GetComponent<engine::BoxCollider>();
    _audio = self.GetComponent<engine::AudioSource>();
    tr = self.GetComponent<engine::render::TrailVisual>();
    if (!armed) {
        armed = true;
        GetWorld().Destroy(&self, lifeTimer + hitTimer + REMOVAL_MARGIN);
    }
}

void Throwable::OnFrame() {
    // A frame in which no game time passed (the battle's pause, or slow motion holding a frame)
    // leaves the flight alone: turning the body again would move it out of step with the fight.
    if (!(GetWorld().time.deltaTime > 0.0f)) return;
    if (!hitSomething && rb) {
        if (const std::optional<glm::quat> facing = LookAlong(rb->Velocity())) GetEntity().SetWorldRotation(*facing);
    }
    const float limit = hitSomething ? hitTimer : lifeTimer;
    currTime += GetWorld().time.deltaTime;
    if (currTime >= limit) GetWorld().Destroy(&GetEntity());
}

void Throwable::OnOverlapBegin(const engine::Contact& contact) {
    engine::Entity* other = contact.other.Get();
    if (!other || hitSomething || GetEntity().IsDestroyed()) return;
    if (other->Name() == names::CHECK || other->HasTag(tags::PROJECTILES) || other->HasTag(tags::REFLECT)) return;
    if (IsStuck)
        Stick(*other);
    else
        PassThrough(*other);
    SpawnImpactEffect();
}

void Throwable::Stick(engine::Entity& other) {
    currTime = 0.0f;
    hitSomething = true;
    if (engine::render::TrailVisual* trail = tr.Get()) trail->emitting = false;
    if (engine::BoxCollider* box = coll.Get()) box->SetEnabled(false);
    if (engine::Body* body = rb.Get()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->SetPositionLock(true, true, true);
        body->SetRotationLock(true, true, true);
        // Kinematic, the frozen body rides with whatever it is hung on.
        body->SetKinematic(true);
    }
    if (other.HasTag(tags::UNTAGGED)) return;  // the ground and props: it hangs where it stopped

    PlayClip();
    // A scaled part would stretch the projectile: hang it on the part's parent instead.
    engine::Entity& self = GetEntity();
    const bool unscaled = glm::length2(other.LocalScale() - glm::vec3(1.0f)) < UNIT_SCALE_TOLERANCE;
    if (unscaled || !other.Parent())
        self.SetParent(&other);
    else
        self.SetParent(other.Parent());

    if (Combatant* unit = Combatant::Of(other)) {
        const glm::vec3 d = UnitOrZero(unit->GetEntity().WorldPosition() - self.WorldPosition());
        unit->TakeDamage(weaponDamage, d * knockbackForce, thrower.Get());
        GiveStun(*unit);
        HitUnit();
    } else {
        self.SetParent(&other);
    }
}

void Throwable::PassThrough(engine::Entity& other) {
    if (other.HasTag(tags::UNTAGGED) || other.HasTag(TeamTag(Teams))) return;
    Combatant* unit = Combatant::Of(other);
    if (!unit) return;
    const bool seen = std::any_of(listMovement.begin(), listMovement.end(),
                                  [unit](const engine::Ref<Combatant>& hit) { return hit.Get() == unit; });
    if (seen) return;
    PlayClip();
    listMovement.emplace_back(unit);
    unit->TakeDamage(weaponDamage, glm::vec3(0.0f), thrower.Get());
    if (IsGiveBurn) unit->SetBurnDuration(burnDutation, thrower.Get());
    GiveStun(*unit);
    HitUnit();
}

void Throwable::HitUnit() {
    if (directDestroy) GetWorld().Destroy(&GetEntity());
}

void Throwable::GiveStun(Combatant& unit) const {
    if (IsGiveStun) unit.SetStunDuration(stunDutation);
}

void Throwable::PlayClip() {
    engine::AudioSource* audio = _audio.Get();
    if (!audio) return;
    // Without a clip of its own, the projectile plays whatever the audio source already holds.
    if (_clip) audio->clip = _clip;
    audio->Play();
}

void Throwable::SpawnImpactEffect() {
    if (!particleEffect.IsSet()) return;
    std::shared_ptr<const engine::Template> effect = particleEffect.Get();
    if (!effect) return;
    const engine::Entity& self = GetEntity();
    SpawnEffect(GetWorld(), *effect, self.WorldPosition(), self.WorldRotation(), destroyEffectDuration);
}

}  // namespace game
