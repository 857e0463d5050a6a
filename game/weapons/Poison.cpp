/*
 * Counts down a fuse and bursts once, hurting and poisoning through the shared blast query. The
 * fuse's end and a triggering contact both lead to Explode, whose flag lets just the first of them
 * through.
 */
#include "game/weapons/Poison.h"

#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "game/units/Effects.h"

namespace game {

void Poison::OnFrame() {
    if (hasExploded) return;
    currdur += GetWorld().time.deltaTime;
    if (currdur >= durationExplode) Explode();
}

void Poison::OnOverlapBegin(const engine::Contact& contact) {
    if (SetsOffBlast(contact, currTeam)) Explode();
}

void Poison::Explode() {
    if (hasExploded) return;
    // Set before the blast, so a contact that arrives while the flask waits for its removal cannot
    // burst it again.
    hasExploded = true;
    engine::World& world = GetWorld();
    engine::Entity& self = GetEntity();
    // The cloud only hurts and poisons: nobody is pushed.
    BlastAt(world, self.WorldPosition(), radius, BlastLayers(m_LayerMask, limbLayer, self),
            {.damage = weaponDamage, .poisonDuration = poisonDuration, .ownTeam = currTeam});
    if (std::shared_ptr<const engine::Template> cloud = poisonEffect.Get())
        SpawnEffect(world, *cloud, self.WorldPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), EFFECT_SECONDS);
    world.Destroy(&self);
}

}  // namespace game
