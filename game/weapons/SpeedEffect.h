#pragma once

#include "engine/scene/Ref.h"
#include "game/weapons/DroppableObject.h"

namespace engine::render {
class ParticleSystem;
}

namespace game {

// A flat field on the ground that slows down (or speeds up) every unit walking into its
// trigger volume, of either side, and gives the unit its type's speed back when it walks out.
// A unit is changed only on its first entry, but restored at every exit.
class SpeedEffect : public DroppableObject {
public:
    RAGTAG_COMPONENT(SpeedEffect)

    bool increaseSpeed = false;  // speed up instead of slowing down
    float speed = 0.0f;          // the change; when not positive, weaponDamage is the change

    // Changes the unit's speed by the field's amount (kept within the units' limits).
    void TakeEffect(Combatant& stats) override;
    // Back to the unit type's speed.
    void ReleaseEffect(Combatant& stats) override;

    // Lays the field on the ground and starts its visual for destroyEffectDuration seconds.
    void OnStart() override;
    void OnOverlapBegin(const engine::Contact& contact) override;
    void OnOverlapEnd(const engine::Contact& contact) override;

private:
    engine::Ref<engine::render::ParticleSystem> _particleSystem;
};

}  // namespace game
