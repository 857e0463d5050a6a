#pragma once

#include <string>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/weapons/BlastQuery.h"

namespace game {

// A thrown flask that bursts into a poison cloud when its fuse runs out or its trigger volume
// meets a collider tagged neither with its own side nor "Untagged": every enemy unit in the
// radius is hurt once and poisoned; nobody is pushed. The cloud's effect stays 2 s.
class Poison : public engine::Component {
public:
    RAGTAG_COMPONENT(Poison)

    static constexpr float EFFECT_SECONDS = 2.0f;  // lifetime of the cloud's effect

    float weaponDamage = 0.0f;           // dealt once to each enemy unit in the cloud
    float radius = 0.0f;                 // metres
    float knockbackForce = 0.0f;         // carried from the thrower; the cloud pushes nobody
    float durationExplode = 0.0f;        // fuse, seconds from creation
    float poisonDuration = 0.0f;         // seconds of poison added to each unit hurt
    Teams currTeam = Teams::Team2;       // the owner's side (content names it by its tag text)
    std::string limbLayer{LIMB_LAYER};  // the physics layer the burst looks at
    engine::LayerMask m_LayerMask = 0;   // resolved from limbLayer at the burst unless set
    engine::TemplateRef poisonEffect;    // the cloud, made where the flask burst

    bool HasExploded() const { return hasExploded; }

    // The fuse.
    void OnFrame() override;
    void OnOverlapBegin(const engine::Contact& contact) override;
    // The burst: damage and poison, the cloud, the flask gone at the frame's end. Once only.
    void Explode();

private:
    float currdur = 0.0f;
    bool hasExploded = false;
};

}  // namespace game
