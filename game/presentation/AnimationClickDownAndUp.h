#pragma once

#include "engine/scene/Entity.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiPointer.h"
#include "game/presentation/CancelTweenOnDestroy.h"
#include "game/presentation/TweenAnimationData.h"

namespace game {

// Press feedback of a UI element: plays one descriptor on `TargetObject` when the primary
// button goes down on the element and another when it comes up. Each press or release first
// cancels the target's running tweens (without their completion), so a quick release grows
// back from wherever the shrink had got to.
class AnimationClickDownAndUp : public CancelTweenOnDestroy, public engine::ui::PointerHandler {
public:
    RAGTAG_COMPONENT(AnimationClickDownAndUp)

    engine::Ref<engine::Entity> TargetObject;  // none: a press animates nothing
    TweenAnimationData AnimOnPointerDown;
    TweenAnimationData AnimOnPointerUp;

    // TargetObject, set to this component's own entity first when it is unset.
    engine::Entity* _targetObject();

    // Writes the shrink-and-grow press preset into both descriptors.
    void ShrinkAndGrow();

    void OnPress(const engine::ui::PointerEvent& event) override;
    void OnRelease(const engine::ui::PointerEvent& event) override;
};

}  // namespace game
