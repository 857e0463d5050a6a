#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Entity.h"
#include "game/presentation/TweenAnimationData.h"

namespace game {

// Plays animation descriptors as tweens. Stateless.
class TweenAnimator {
public:
    // Plays `tweenData` on `obj` after its start delay. The target and the value before the
    // change are taken now; a custom start value is applied now, so the object shows it during
    // the delay. With `cancelObj`, the object's running tweens end first, their completion
    // actions run only with `cancelCallOnComplete`. A missing object does nothing; a missing
    // descriptor logs a warning.
    static void Animate(engine::Entity* obj, const TweenAnimationData* tweenData, bool cancelObj = false,
                        bool cancelCallOnComplete = false);
    // The target before the additive step: the custom ValueTo, or the object's current value.
    static glm::vec3 ValueTo(engine::Entity* obj, const TweenAnimationData& tweenData);
    // The object's current value for the descriptor's type; with a custom start and
    // `isChangeObjectValue`, the object is set to ValueFrom as well. (1, 1, 1) when there is
    // no object or no type.
    static glm::vec3 ChangeObjValueFrom(engine::Entity* obj, const TweenAnimationData& tweenData,
                                        bool isChangeObjectValue = true);
};

}  // namespace game
