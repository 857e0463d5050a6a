#include "game/weapons/WaterTorrent.h"

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"

namespace game {

void WaterTorrent::OnFrame() {
    if (_currentReleaseDur >= torrentReleaseDuration) return;
    _currentReleaseDur += GetWorld().time.deltaTime;
    // Only the frame that crosses the limit goes on: with a limit of 2 s, 1.9 + 0.2 passes, and
    // the next frame returns at the first test.
    if (_currentReleaseDur < torrentReleaseDuration) return;
    for (const engine::Ref<engine::Entity>& visual : particles)
        if (engine::Entity* e = visual.Get()) e->SetActivated(true);
    if (engine::Entity* bubbles = smallParticle.Get()) bubbles->SetActivated(false);
    WaterExplode();
    GetWorld().Destroy(&GetEntity(), LINGER_SECONDS);
}

void WaterTorrent::WaterExplode() {
    engine::Entity& self = GetEntity();
    // Corpses are flung too.
    BlastAt(GetWorld(), self.WorldPosition(), radius, BlastLayers(m_LayerMask, limbLayer, self),
            {.damage = damage,
             .ownTeam = currTeam,
             .pushes = true,
             .force = knockback,
             .lift = BLAST_LIFT,
             .spareTheDead = false});
}

}  // namespace game
