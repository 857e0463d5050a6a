#pragma once

#include <string>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TemplateRef.h"
#include "game/weapons/BlastQuery.h"

namespace game {

// A bomb: thrown on an arc (its body carries it) or homing on a target point. It blows up
// when its fuse runs out or when its trigger volume meets a collider tagged neither with its
// own side nor "Untagged": every enemy unit in the radius is hurt once, every body pushed
// outward and up (not a unit the blast killed), and an effect is left where it burst. A
// homing bomb whose target is gone vanishes without a blast.
class Explosion : public engine::Component {
public:
    RAGTAG_COMPONENT(Explosion)

    static constexpr float BLAST_LIFT = 3.0f;  // metres: the push throws bodies up and away
    static constexpr float EFFECT_SECONDS = 2.0f;    // lifetime of the blast's effect

    float damage = 0.0f;                 // dealt once to each enemy unit in the blast
    float speed = 0.0f;                  // homing speed, metres per second
    float radius = 0.0f;                 // metres
    float knockbackForce = 0.0f;         // strength of the push on bodies
    float durationExplode = 0.0f;        // fuse, seconds from creation
    Teams currTeam = Teams::Team2;       // the owner's side (content names it by its tag text)
    engine::Ref<engine::Entity> target;  // followed while homing
    std::string limbLayer{LIMB_LAYER};  // the physics layer the blast looks at
    engine::LayerMask m_LayerMask = 0;   // resolved from limbLayer at the blast unless set
    engine::TemplateRef bigExplosionEffect;
    engine::TemplateRef smallExplosionEffect;
    bool isBigExplosion = false;
    bool isHoming = true;

    // Seconds since creation.
    float Elapsed() const { return currdur; }
    bool HasExploded() const { return hasExploded; }

    // Homing, then the fuse.
    void OnFrame() override;
    void OnOverlapBegin(const engine::Contact& contact) override;
    // The blast: damage and pushes, the effect, the bomb gone at the frame's end. Once only.
    void Explode();

private:
    float currdur = 0.0f;
    bool hasExploded = false;
};

}  // namespace game
