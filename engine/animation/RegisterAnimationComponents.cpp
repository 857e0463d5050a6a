/*
 * Binds the Animator's public members to string keys in the component registry through one chain
 * of Field calls, each pairing a name with a pointer to member. Private playback state, such as
 * the phase and the cue times, is not registered.
 */
#include "engine/animation/RegisterAnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    // The strings are independent of the C++ names: renaming a member alone leaves its key as it
    // was.
    registry.Register<Animator>()
        .Field("chest", &Animator::chest)
        .Field("head", &Animator::head)
        .Field("upperArmL", &Animator::upperArmL)
        .Field("upperArmR", &Animator::upperArmR)
        .Field("forearmL", &Animator::forearmL)
        .Field("forearmR", &Animator::forearmR)
        .Field("thighL", &Animator::thighL)
        .Field("thighR", &Animator::thighR)
        .Field("shinL", &Animator::shinL)
        .Field("shinR", &Animator::shinR)
        .Field("speedSource", &Animator::speedSource)
        .Field("strideLength", &Animator::strideLength)
        .Field("fullSwingSpeed", &Animator::fullSwingSpeed)
        .Field("maxCadence", &Animator::maxCadence)
        .Field("walkBlendTime", &Animator::walkBlendTime);
}

}  // namespace engine
