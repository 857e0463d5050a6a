#include "game/tutorial/SubTutorial.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/tutorial/SubTutorialGroup.h"

namespace game {

SubTutorialGroup* SubTutorial::TutorialGroupParent() const { return _tutorialGroupParent.Get(); }

void SubTutorial::SetTutorialGroupParent(SubTutorialGroup* group) { _tutorialGroupParent = group; }

void SubTutorial::ShowSubTutorial() { Shown(); }

void SubTutorial::Shown() {
    waiting = true;
    onShowSubTutorial.Raise();
}

void SubTutorial::OnSubTutorialCompleted() {
    if (!waiting) return;
    waiting = false;
    onSubTutorialCompleted.Raise();
    if (_subTutorialCompletedDelay <= 0.0f) {
        OnSubTutorialCompletedDelayed();
        return;
    }
    // Owned by nobody, so hiding the step's entity does not stop it; on real time, so it also
    // runs while the game's clock stands still.
    engine::Tweens(GetWorld())
        .DelayedCall(nullptr, _subTutorialCompletedDelay,
                     [self = engine::Ref<SubTutorial>(this)] {
                         if (self.IsAlive()) self->OnSubTutorialCompletedDelayed();
                     })
        .SetRealTime();
}

void SubTutorial::OnSubTutorialCompletedDelayed() {
    onSubTutorialCompletedDelayed.Raise();
    if (SubTutorialGroup* group = TutorialGroupParent()) group->OnSubTutorialCompleted();
}

}  // namespace game
