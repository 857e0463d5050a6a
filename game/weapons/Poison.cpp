#include "game/weapons/Poison.h"

#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace game {

void Poison::OnFrame() {
    if (hasExploded) return;
    currdur += GetWorld().time.deltaTime;
    if (currdur >= durationExplode) Explode();
}

void Poison::OnOverlapBegin(const engine::Contact& contact) {
    const engine::Entity* other = contact.other.Get();
    if (!other || other->HasTag(currTeam) || other->HasTag("Untagged")) return;
    Explode();
}

void Poison::Explode() {
    if (hasExploded) return;
    hasExploded = true;
    engine::World& world = GetWorld();
    engine::Entity& self = GetEntity();
    if (m_LayerMask == 0) m_LayerMask = BlastLayers(world, limbLayer, self);
    BlastRules rules;
    rules.damage = weaponDamage;
    rules.poisonDuration = poisonDuration;
    rules.ownTeam = currTeam;
    BlastAt(world, self.WorldPosition(), radius, m_LayerMask, rules);
    if (std::shared_ptr<const engine::Template> cloud = poisonEffect.Get())
        if (engine::Entity* copy = world.Instantiate(*cloud, self.WorldPosition(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)))
            world.Destroy(copy, EFFECT_SECONDS);
    world.Destroy(&self);
}

}  // namespace game
