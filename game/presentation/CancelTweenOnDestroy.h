#pragma once

#include "engine/scene/Component.h"

namespace game {

// Cancels every tween of its entity, without their completion actions, when it is destroyed.
class CancelTweenOnDestroy : public engine::Component {
public:
    RAGTAG_COMPONENT(CancelTweenOnDestroy)

    void OnDestroy() override;
};

}  // namespace game
