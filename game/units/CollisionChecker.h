#pragma once

#include "engine/scene/Component.h"

namespace game {

// The arena's bounds, on the trigger slabs that wrap the arena's box from outside (a collider
// that enters them has left the arena; nothing inside touches them, so the bounds cost the
// physics nothing while the battle stays in). A living unit that leaves dies at once
// and vanishes (a unit still in standby is only removed, not counted); a corpse is left alone;
// the free camera is brought back home; anything else moving that leaves (a lost weapon, a
// projectile, a prop) is switched off. Fixed scenery reaching into the slabs is ignored.
class CollisionChecker : public engine::Component {
public:
    RAGTAG_COMPONENT(CollisionChecker)

    void OnOverlapBegin(const engine::Contact& contact) override;
};

}  // namespace game
