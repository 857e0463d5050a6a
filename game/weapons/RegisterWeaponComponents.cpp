#include "game/weapons/RegisterWeaponComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/weapons/Bowl.h"
#include "game/weapons/Spear.h"
#include "game/weapons/ThrowWeapon.h"
#include "game/weapons/Throwable.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponEffect.h"

namespace game {

namespace {

// The authored fields every weapon shares, added to the table of a concrete weapon T.
template <class T>
void WeaponParentFields(engine::FieldTable<T, engine::ComponentType>& table) {
    table.template Field<engine::Ref<engine::Entity>>("targetHit", &T::targetHit)
        .template Field<bool>("IsDetachWhenDead", &T::IsDetachWhenDead)
        .template Field<float>("knockbackForce", &T::knockbackForce)
        .template Field<float>("swordForce", &T::swordForce)
        .template Field<bool>("CanAttackDirectly", &T::CanAttackDirectly)
        .template Field<float>("CooldownDuration", &T::CooldownDuration)
        .template Field<float>("MinimalDelay", &T::MinimalDelay)
        .template Field<float>("MaximalDelay", &T::MaximalDelay);
}

}  // namespace

void RegisterWeaponComponents(engine::ComponentRegistry& registry) {
    auto weapon = registry.Register<Weapon>();
    WeaponParentFields(weapon);
    weapon.Field("audioClips", &Weapon::audioClips).Field("particleEffect", &Weapon::particleEffect);
    registry.Register<WeaponEffect>()
        .Field("IsStun", &WeaponEffect::IsStun)
        .Field("stunDuration", &WeaponEffect::stunDuration)
        .Field("stunChange", &WeaponEffect::stunChange)
        .Field("IsBurn", &WeaponEffect::IsBurn)
        .Field("burnDuration", &WeaponEffect::burnDuration);

    auto thrower = registry.Register<ThrowWeapon>();
    WeaponParentFields(thrower);
    thrower.Field("objectOnHand", &ThrowWeapon::objectOnHand).Field("throwDuration", &ThrowWeapon::throwDuration);
    registry.RegisterDerived<Spear, ThrowWeapon>().Field("spearObject", &Spear::spearObject);
    registry.RegisterDerived<Bowl, Spear>()
        .Field("throwTimes", &Bowl::throwTimes)
        .Field("delayThrow", &Bowl::delayThrow);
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
