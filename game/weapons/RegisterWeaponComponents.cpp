#include "game/weapons/RegisterWeaponComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/ComponentRegistry.h"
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
}

}  // namespace game
