#include "game/tutorial/TutorialEvent.h"

#include "game/presentation/TweenAnimator.h"

namespace game {

TutorialEvent& TutorialEvent::operator=(const TutorialEvent& other) {
    if (this == &other) return *this;
    deactivate = other.deactivate;
    activate = other.activate;
    animate = other.animate;
    return *this;
}

void TutorialEvent::Raise() {
    for (const auto& entity : deactivate)
        if (entity.IsAlive()) entity->SetActivated(false);
    for (const auto& entity : activate)
        if (entity.IsAlive()) entity->SetActivated(true);
    for (const TutorialTween& tween : animate)
        if (tween.target.IsAlive()) TweenAnimator::Animate(tween.target.Get(), &tween.animation, true);
    listeners.Raise();
}

}  // namespace game
