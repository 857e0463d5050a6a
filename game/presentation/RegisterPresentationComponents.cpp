/*
 * Tells the component registry which presentation types exist and which of their members it can
 * reach by name. Plain structs are registered first, then the components, some of which hold those
 * structs as fields. Each field pairs a string with a member pointer, and the string repeats the
 * member's name, so renaming a member leaves the string to be decided separately. Members left out
 * of the lists are state that the components set up themselves while running.
 */
#include "game/presentation/RegisterPresentationComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiText.h"
#include "game/presentation/AnimationClickDownAndUp.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/ButtonWithSound.h"
#include "game/presentation/CancelTweenOnDestroy.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PingPongLoop.h"
#include "game/presentation/PlaySoundOnStart.h"
#include "game/presentation/TweenInOut.h"

namespace game {

void RegisterPresentationComponents(engine::ComponentRegistry& registry) {
    registry.RegisterStruct<TweenAnimationData>("TweenAnimationData")
        .Field("AnimationTypeEnum", &TweenAnimationData::AnimationTypeEnum)
        .Field("ValueFromUsedEnum", &TweenAnimationData::ValueFromUsedEnum)
        .Field("ValueFrom", &TweenAnimationData::ValueFrom)
        .Field("ValueToUsedEnum", &TweenAnimationData::ValueToUsedEnum)
        .Field("IsAddValueFrom", &TweenAnimationData::IsAddValueFrom)
        .Field("ValueTo", &TweenAnimationData::ValueTo)
        .Field("ChangeBackToOrigValue", &TweenAnimationData::ChangeBackToOrigValue)
        .Field("StartDelay", &TweenAnimationData::StartDelay)
        .Field("Duration", &TweenAnimationData::Duration)
        .Field("Easing", &TweenAnimationData::Easing);
    registry.RegisterStruct<TweenAnimationAsset>("TweenAnimationAsset")
        .Field("TweenAnimData", &TweenAnimationAsset::TweenAnimData)
        .Field("AnimateTargetEnum", &TweenAnimationAsset::AnimateTargetEnum)
        .Field("IntervalPerChild", &TweenAnimationAsset::IntervalPerChild);
    // This is the element type of the audio manager's catalogue. The names for SoundTypeEnum come
    // from the EnumNames table beside the enum, which lists them in value order: SFX 0, BGM 1,
    // VoiceOver 2.
    registry.RegisterStruct<AudioData>("AudioData")
        .Field("Name", &AudioData::Name)
        .Field("SoundClip", &AudioData::SoundClip)
        .Field("SoundTypeEnum", &AudioData::SoundTypeEnum)
        .Field("Volume", &AudioData::Volume);

    // Has no fields to list; its whole behaviour is in OnDestroy.
    registry.Register<CancelTweenOnDestroy>();
    // Both descriptors are of the TweenAnimationData type registered above.
    registry.Register<AnimationClickDownAndUp>()
        .Field("TargetObject", &AnimationClickDownAndUp::TargetObject)
        .Field("AnimOnPointerDown", &AnimationClickDownAndUp::AnimOnPointerDown)
        .Field("AnimOnPointerUp", &AnimationClickDownAndUp::AnimOnPointerUp);
    registry.Register<TweenInOut>()
        .Field("_animationIn", &TweenInOut::_animationIn)
        .Field("_cancelTweenAnimationIn", &TweenInOut::_cancelTweenAnimationIn)
        .Field("_animationOut", &TweenInOut::_animationOut)
        .Field("_cancelTweenAnimationOut", &TweenInOut::_cancelTweenAnimationOut);
    // The tween ids, the graphic type and the graphic and sprite references are not listed, since
    // OnCreate and the animation methods fill them in. The three enum types here have EnumNames
    // tables too, whose order has to follow the enumerator values.
    registry.Register<PingPongLoop>()
        .Field("_animationType", &PingPongLoop::_animationType)
        .Field("_finalValueUsedType", &PingPongLoop::_finalValueUsedType)
        .Field("_valueFromValueType", &PingPongLoop::_valueFromValueType)
        .Field("_valueFrom", &PingPongLoop::_valueFrom)
        .Field("_valueToValueType", &PingPongLoop::_valueToValueType)
        .Field("_valueTo", &PingPongLoop::_valueTo)
        .Field("_isValueToAddition", &PingPongLoop::_isValueToAddition)
        .Field("_valueFinal", &PingPongLoop::_valueFinal)
        .Field("_duration", &PingPongLoop::_duration)
        .Field("_easingType", &PingPongLoop::_easingType)
        .Field("_loopTimes", &PingPongLoop::_loopTimes);
    // The mixer pointer is not listed because OnCreate takes it from the world's audio system, nor
    // are the three on/off flags, which start as true.
    registry.Register<AudioManager>()
        .Field("_listAudioData", &AudioManager::_listAudioData)
        .Field("_audioSourceSFX", &AudioManager::_audioSourceSFX)
        .Field("_audioSourceBGM", &AudioManager::_audioSourceBGM)
        .Field("_audioSourceVO", &AudioManager::_audioSourceVO);
    // The derived registrations name their engine base class and list just the one field that the
    // game class adds.
    registry.RegisterDerived<ButtonWithSound, engine::ui::UiButton>().Field("AudioName", &ButtonWithSound::AudioName);
    registry.RegisterDerived<LocalizedText, engine::ui::UiText>().Field("stringText", &LocalizedText::stringText);
    registry.Register<PlaySoundOnStart>().Field("audioName", &PlaySoundOnStart::audioName);
}

}  // namespace game
