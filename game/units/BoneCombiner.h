#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::render {
class Skin;
}

namespace game {

// Binds a piece of clothing, authored on a skeleton of its own, onto the unit's skeleton at
// start-up: each of its bones is replaced by the unit's bone of the same name. A bone the unit
// lacks is logged once and ends the binding there (the bones after it stay unbound).
class BoneCombiner : public engine::Component {
public:
    RAGTAG_COMPONENT(BoneCombiner)

    engine::Ref<engine::render::Skin> TargetMeshRenderer;  // the skeleton to bind to

    void OnStart() override;
};

}  // namespace game
