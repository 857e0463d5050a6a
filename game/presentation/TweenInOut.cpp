/*
 * Plays the component's two descriptors on its own entity through TweenAnimator; tweens cancelled
 * beforehand skip their completion actions.
 */
#include "game/presentation/TweenInOut.h"

#include "game/presentation/TweenAnimator.h"

namespace game {

void TweenInOut::AnimateIn() { TweenAnimator::Animate(&GetEntity(), &_animationIn, _cancelTweenAnimationIn, false); }

void TweenInOut::AnimateOut() { TweenAnimator::Animate(&GetEntity(), &_animationOut, _cancelTweenAnimationOut, false); }

}  // namespace game
