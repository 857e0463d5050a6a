#pragma once

#include <string>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/BlastQuery.h"

namespace engine {
class Entity;
}

namespace game {

// A marked spot that bubbles for its release time, then erupts once: every enemy unit in the
// radius is hurt once and every body around it, corpses included, is flung high. The spot is
// gone 1.75 s after the eruption.
class WaterTorrent : public engine::Component {
public:
    RAGTAG_COMPONENT(WaterTorrent)

    static constexpr float BLAST_LIFT = 10.0f;  // metres: the push throws bodies almost straight up
    static constexpr float LINGER_SECONDS = 1.75f;    // the spot stays this long after the eruption

    float knockback = 20.0f;                             // strength of the push on bodies
    float torrentReleaseDuration = 2.0f;                 // seconds of bubbling before the eruption
    float radius = 0.0f;                                 // metres
    float damage = 0.0f;                                 // dealt once to each enemy unit
    Teams currTeam = Teams::Team2;                       // the owner's side (content names it by its tag text)
    std::string limbLayer{LIMB_LAYER};                  // the physics layer the eruption looks at
    engine::LayerMask m_LayerMask = 0;                   // resolved from limbLayer at the eruption unless set
    std::vector<engine::Ref<engine::Entity>> particles;  // eruption visuals, switched on when it erupts
    engine::Ref<engine::Entity> smallParticle;           // bubbling visual, switched off when it erupts

    // Seconds of bubbling so far (stops counting at the eruption).
    float ReleaseTime() const { return _currentReleaseDur; }
    bool HasErupted() const { return _currentReleaseDur >= torrentReleaseDuration; }

    // Bubbling; the eruption once the release time is reached.
    void OnFrame() override;
    // The eruption's damage and pushes.
    void WaterExplode();

private:
    float _currentReleaseDur = 0.0f;
};

}  // namespace game
