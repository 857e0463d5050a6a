#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Movement;

// A unit that shows its team colour where clothes would be: at start-up its pants slot (3)
// and its shirt slot (4) take the team material, each when its flag is set.
class Naked : public engine::Component {
public:
    RAGTAG_COMPONENT(Naked)

    bool isNoShirt = true;
    bool isNoPants = true;

    void OnStart() override;

private:
    engine::Ref<Movement> mov;
};

}  // namespace game
