#pragma once

#include "engine/scene/Component.h"

namespace game {

// The arena's bounds, on its bounding trigger volume. A living unit that leaves it dies at once
// and vanishes (a unit still in standby is only removed, not counted); a corpse is left alone;
// the free camera is brought back home; anything else that leaves (a lost weapon, a
// projectile, a prop) is switched off.
class CollisionChecker : public engine::Component {
public:
    RAGTAG_COMPONENT(CollisionChecker)

    void OnOverlapEnd(const engine::Contact& contact) override;
};

}  // namespace game
