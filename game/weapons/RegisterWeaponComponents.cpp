/*
 * Ties the text names used by authored content to the public members of the weapon components.
 * Each component type gets a field table from the registry, filled with pairs of a name and a
 * member pointer. Two templates hold the lists that several types share and add them to whichever
 * table they are given; the rest is listed type by type. Members that are filled in at run time
 * stay out of the tables.
 */
#include "game/weapons/RegisterWeaponComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/weapons/Bowl.h"
#include "game/weapons/DroppableObject.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/Poison.h"
#include "game/weapons/SpawnObjectUnit.h"
#include "game/weapons/Spear.h"
#include "game/weapons/SpeedEffect.h"
#include "game/weapons/ThrowWeapon.h"
#include "game/weapons/Throwable.h"
#include "game/weapons/WaterTorrent.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponEffect.h"

namespace game {

namespace {

// The authored fields every weapon shares, added to the table of a concrete weapon T.
template <class T>
void WeaponParentFields(engine::FieldTable<T, engine::ComponentType>& table) {
    // For an inherited member, &T::member is a pointer into the base class that declares it, so
    // the value type is spelled out and the pointer only has to convert to one into T. The types
    // here must follow the members: changing a member's type means changing it in this list too.
    // The template keyword is required because the type of table depends on T.
    table.template Field<engine::Ref<engine::Entity>>("targetHit", &T::targetHit)
        .template Field<bool>("IsDetachWhenDead", &T::IsDetachWhenDead)
        .template Field<float>("knockbackForce", &T::knockbackForce)
        .template Field<float>("swordForce", &T::swordForce)
        .template Field<bool>("CanAttackDirectly", &T::CanAttackDirectly)
        .template Field<float>("CooldownDuration", &T::CooldownDuration)
        .template Field<float>("MinimalDelay", &T::MinimalDelay)
        .template Field<float>("MaximalDelay", &T::MaximalDelay);
}

// The authored fields of a dropped object, added to the table of DroppableObject or a kind of it.
template <class T>
void DroppableFields(engine::FieldTable<T, engine::ComponentType>& table) {
    // The quoted text is the authored name, so stunDutation and burnDutation must keep this
    // spelling for content that uses them, even if the members were renamed.
    table.template Field<float>("weaponDamage", &T::weaponDamage)
        .template Field<engine::TemplateRef>("particleEffect", &T::particleEffect)
        .template Field<bool>("destroyDirect", &T::destroyDirect)
        .template Field<float>("destroyEffectDuration", &T::destroyEffectDuration)
        .template Field<bool>("effectHitUnit", &T::effectHitUnit)
        .template Field<bool>("effectHitGround", &T::effectHitGround)
        .template Field<bool>("IsGiveStun", &T::IsGiveStun)
        .template Field<float>("stunDutation", &T::stunDutation)
        .template Field<bool>("IsGiveBurn", &T::IsGiveBurn)
        .template Field<float>("burnDutation", &T::burnDutation);
}

}  // namespace

void RegisterWeaponComponents(engine::ComponentRegistry& registry) {
    // The table is kept in a variable so that the shared list and the weapon's own two fields go
    // into the same one.
    auto weapon = registry.Register<Weapon>();
    WeaponParentFields(weapon);
    weapon.Field("audioClips", &Weapon::audioClips).Field("particleEffect", &Weapon::particleEffect);
    registry.Register<WeaponEffect>()
        .Field("IsStun", &WeaponEffect::IsStun)
        .Field("stunDuration", &WeaponEffect::stunDuration)
        .Field("stunChange", &WeaponEffect::stunChange)
        .Field("IsBurn", &WeaponEffect::IsBurn)
        .Field("burnDuration", &WeaponEffect::burnDuration);

    // m_LayerMask is left out: content chooses the layer by name through limbLayer, and the mask
    // is worked out from it at the blast unless code has set one.
    registry.Register<Explosion>()
        .Field("damage", &Explosion::damage)
        .Field("speed", &Explosion::speed)
        .Field("radius", &Explosion::radius)
        .Field("knockbackForce", &Explosion::knockbackForce)
        .Field("durationExplode", &Explosion::durationExplode)
        .Field("currTeam", &Explosion::currTeam)
        .Field("target", &Explosion::target)
        .Field("limbLayer", &Explosion::limbLayer)
        .Field("bigExplosionEffect", &Explosion::bigExplosionEffect)
        .Field("smallExplosionEffect", &Explosion::smallExplosionEffect)
        .Field("isBigExplosion", &Explosion::isBigExplosion)
        .Field("isHoming", &Explosion::isHoming);
    // As with the bomb, the layer is authored by name and not as a mask. knockbackForce can be
    // authored too, but the burst hands no push to the blast, so its value changes nothing there.
    registry.Register<Poison>()
        .Field("weaponDamage", &Poison::weaponDamage)
        .Field("radius", &Poison::radius)
        .Field("knockbackForce", &Poison::knockbackForce)
        .Field("durationExplode", &Poison::durationExplode)
        .Field("poisonDuration", &Poison::poisonDuration)
        .Field("currTeam", &Poison::currTeam)
        .Field("limbLayer", &Poison::limbLayer)
        .Field("poisonEffect", &Poison::poisonEffect);
    // particles and smallParticle refer to entities that are switched on and off at the release;
    // they are not templates to be spawned.
    registry.Register<WaterTorrent>()
        .Field("knockback", &WaterTorrent::knockback)
        .Field("torrentReleaseDuration", &WaterTorrent::torrentReleaseDuration)
        .Field("radius", &WaterTorrent::radius)
        .Field("damage", &WaterTorrent::damage)
        .Field("currTeam", &WaterTorrent::currTeam)
        .Field("limbLayer", &WaterTorrent::limbLayer)
        .Field("particles", &WaterTorrent::particles)
        .Field("smallParticle", &WaterTorrent::smallParticle);

    // DroppableObject and SpeedEffect are registered separately, each receiving the shared list,
    // so a field added to DroppableFields reaches both.
    auto droppable = registry.Register<DroppableObject>();
    DroppableFields(droppable);
    auto speedField = registry.Register<SpeedEffect>();
    DroppableFields(speedField);
    // A positive speed replaces the shared weaponDamage as the amount of change: speed 0 with
    // weaponDamage 3 changes by 3, speed 2 with weaponDamage 3 changes by 2.
    speedField.Field("increaseSpeed", &SpeedEffect::increaseSpeed).Field("speed", &SpeedEffect::speed);
    auto spawner = registry.Register<SpawnObjectUnit>();
    WeaponParentFields(spawner);
    spawner.Field("spawnObject", &SpawnObjectUnit::spawnObject);
    auto thrower = registry.Register<ThrowWeapon>();
    WeaponParentFields(thrower);
    thrower.Field("objectOnHand", &ThrowWeapon::objectOnHand).Field("throwDuration", &ThrowWeapon::throwDuration);
    // Spear is tied to ThrowWeapon and Bowl to Spear, so each lists just what it adds to the
    // parent named here.
    registry.RegisterDerived<Spear, ThrowWeapon>().Field("spearObject", &Spear::spearObject);
    registry.RegisterDerived<Bowl, Spear>()
        .Field("throwTimes", &Bowl::throwTimes)
        .Field("delayThrow", &Bowl::delayThrow);
    // rb, Teams, weaponDamage and knockbackForce are not authored: Initialize finds the body, and
    // the launcher writes the other three into each copy it spawns.
    registry.Register<Throwable>()
        .Field("IsStuck", &Throwable::IsStuck)
        .Field("directDestroy", &Throwable::directDestroy)
        .Field("lifeTimer", &Throwable::lifeTimer)
        .Field("hitTimer", &Throwable::hitTimer)
        .Field("IsGiveStun", &Throwable::IsGiveStun)
        .Field("stunDutation", &Throwable::stunDutation)
        .Field("IsGiveBurn", &Throwable::IsGiveBurn)
        .Field("burnDutation", &Throwable::burnDutation)
        .Field("_clip", &Throwable::_clip)
        .Field("particleEffect", &Throwable::particleEffect)
        .Field("destroyEffectDuration", &Throwable::destroyEffectDuration);
}

}  // namespace game
