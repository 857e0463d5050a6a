#pragma once

#include "engine/scene/Component.h"
#include "game/presentation/TweenAnimationData.h"

namespace game {

// An in and an out animation of its own entity, played by UI events.
class TweenInOut : public engine::Component {
public:
    RAGTAG_COMPONENT(TweenInOut)

    TweenAnimationData _animationIn;
    bool _cancelTweenAnimationIn = false;  // end the entity's running tweens before the in-animation
    TweenAnimationData _animationOut;
    bool _cancelTweenAnimationOut = false;

    void AnimateIn();
    void AnimateOut();
};

}  // namespace game
