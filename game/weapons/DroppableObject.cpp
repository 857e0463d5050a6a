#include "game/weapons/DroppableObject.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Tags.h"
#include "game/units/Combatant.h"
#include "game/units/Effects.h"

namespace game {

namespace {
// Touches by these never count for a unit: sensors, flying projectiles, props and shields.
constexpr std::array<std::string_view, 3> IGNORED_TAGS = {tags::PROJECTILES, tags::UNTAGGED, tags::REFLECT};
}  // namespace

void DroppableObject::OnStart() { _audio = GetEntity().GetComponent<engine::AudioSource>(); }

Combatant* DroppableObject::UnitOf(const engine::Contact& contact) {
    const engine::Entity* other = contact.other.Get();
    if (!other || other->Name() == names::CHECK) return nullptr;
    for (std::string_view tag : IGNORED_TAGS)
        if (other->HasTag(tag)) return nullptr;
    return Combatant::Of(*other);
}

void DroppableObject::OnTouchBegin(const engine::Contact& contact) {
    // Without contact points the visual falls back to this object's own position, unturned.
    glm::vec3 pos = GetEntity().WorldPosition();
    glm::quat rot(1.0f, 0.0f, 0.0f, 0.0f);
    if (!contact.points.empty()) {
        pos = contact.points.front().point;
        // The visual's up along the touch's normal.
        const glm::vec3 normal = contact.points.front().normal;
        // The quaternion turns the first vector onto the second: a wall normal of (1, 0, 0) tips
        // the visual's up a quarter turn onto x. The length test keeps a zero normal from being
        // normalized into NaN.
        if (glm::length(normal) > 1e-6f) rot = glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(normal));
    }
    Touch(contact, pos, rot);
}

void DroppableObject::OnTouchEnd(const engine::Contact& contact) { Untouch(contact); }

void DroppableObject::Touch(const engine::Contact& contact, const glm::vec3& pos, const glm::quat& rot) {
    if (effectHitGround) SpawnEffect(pos, rot);
    Combatant* unit = UnitOf(contact);
    const bool fresh = unit && std::none_of(unitsHit.begin(), unitsHit.end(),
                                            [unit](const engine::Ref<Combatant>& m) { return m.Get() == unit; });
    if (fresh) {
        unitsHit.emplace_back(unit);
        if (IsGiveStun) unit->SetStunDuration(stunDutation);
        if (IsGiveBurn) unit->SetBurnDuration(burnDutation);
        TakeEffect(*unit);
        if (effectHitUnit) SpawnEffect(pos, rot);
    }
    if (destroyDirect) GetWorld().Destroy(&GetEntity());
}

void DroppableObject::Untouch(const engine::Contact& contact) {
    if (Combatant* unit = UnitOf(contact)) ReleaseEffect(*unit);
}

void DroppableObject::TakeEffect(Combatant& stats) { stats.DealDamage(weaponDamage); }

void DroppableObject::ReleaseEffect(Combatant&) {}

void DroppableObject::SpawnEffect(const glm::vec3& pos, const glm::quat& rot) {
    if (isPlayEffect || !particleEffect.IsSet()) return;
    std::shared_ptr<const engine::Template> visual = particleEffect.Get();
    if (!visual) return;
    engine::World& world = GetWorld();
    // The game:: prefix is needed because the plain name would find this member function instead.
    engine::Entity* copy = game::SpawnEffect(world, *visual, pos, rot, destroyEffectDuration);
    if (!copy) return;
    // Hands the damage on, since the copy would otherwise keep the value authored in its template.
    if (auto* damaging = copy->GetComponent<DroppableObject>()) {
        damaging->destroyEffectDuration = destroyEffectDuration;
        damaging->weaponDamage = weaponDamage;
    }
    if (engine::AudioSource* audio = _audio.Get()) audio->Play();
    // Set only once a copy exists, so an attempt that made none leaves the visual available to a
    // later touch.
    isPlayEffect = true;
}

void DroppableObject::DestroyEffect(engine::Entity& obj, float delay) {
    ShrinkAway(obj, SHRINK_SECONDS, engine::EaseType::linear, delay);
}

void DroppableObject::ShrinkAway(engine::Entity& obj, float seconds, engine::EaseType ease, float delay) {
    engine::World& world = obj.GetWorld();
    // The entity may be gone before the tween completes, so the callback holds a reference it can
    // test rather than a raw pointer.
    engine::Ref<engine::Entity> target(&obj);
    engine::Tweens(world)
        .ScaleTo(obj, glm::vec3(0.0f), seconds)
        .SetDelay(delay)
        .SetEase(ease)
        .SetOnComplete([&world, target] {
            if (engine::Entity* e = target.Get()) world.Destroy(e);
        });
}

}  // namespace game
