#include "game/weapons/WaterTorrent.h"

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace game {

void WaterTorrent::OnFrame() {
    if (_currentReleaseDur >= torrentReleaseDuration) return;
    _currentReleaseDur += GetWorld().time.deltaTime;
    if (_currentReleaseDur < torrentReleaseDuration) return;
    for (const engine::Ref<engine::Entity>& visual : particles)
        if (engine::Entity* e = visual.Get()) e->SetActivated(true);
    if (engine::Entity* bubbles = smallParticle.Get()) bubbles->SetActivated(false);
    WaterExplode();
    GetWorld().Destroy(&GetEntity(), LINGER_SECONDS);
}

void WaterTorrent::WaterExplode() {
    engine::Entity& self = GetEntity();
    if (m_LayerMask == 0) m_LayerMask = BlastLayers(GetWorld(), limbLayer, self);
    BlastRules rules;
    rules.damage = damage;
    rules.ownTeam = currTeam;
    rules.pushes = true;
    rules.force = knockback;
    rules.upwardsModifier = UPWARDS_MODIFIER;
    rules.spareTheDead = false;  // corpses are flung too
    BlastAt(GetWorld(), self.WorldPosition(), radius, m_LayerMask, rules);
}

}  // namespace game
