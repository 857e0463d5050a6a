#include "game/presentation/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Log.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void AudioManager::OnCreate() {
    Singleton<AudioManager>::OnCreate();
    if (engine::AudioSystem* audio = GetWorld().GetSystem<engine::AudioSystem>()) _audioMixer = &audio->Mixer();
}

void AudioManager::IsSFXOn(bool value) {
    _isSFXOn = value;
    MuteUnMuteSound(AudioVolumeType::SFX);
}

void AudioManager::IsBGMOn(bool value) {
    _isBGMOn = value;
    MuteUnMuteSound(AudioVolumeType::BGM);
}

void AudioManager::IsMasterOn(bool value) {
    _isMasterOn = value;
    MuteUnMuteSound(AudioVolumeType::Master);
}

void AudioManager::PlayNamed(SoundName name) { PlayAuthored(name.Text()); }

void AudioManager::PlayAuthored(std::string_view name) {
    if (AudioManager* audio = Instance()) audio->PlayAudio(name);
}

const AudioData* AudioManager::Find(std::string_view name) const {
    auto it = std::find_if(_listAudioData.begin(), _listAudioData.end(),
                           [name](const AudioData& data) { return data.Name == name; });
    return it != _listAudioData.end() ? &*it : nullptr;
}

void AudioManager::PlayAudio(SoundName name) { PlayAudio(name.Text()); }

void AudioManager::PlayAudio(std::string_view name) {
    if (const AudioData* data = Find(name)) {
        PlayAudio(*data);
        return;
    }
    if (_reportedUnknown.emplace(name).second)
        engine::Log::Warning(GetEntity().Path() + ": _listAudioData: no sound named \"" + std::string(name) +
                             "\"; nothing plays");
}

void AudioManager::PlayAudio(const AudioData& audioData) {
    switch (audioData.SoundTypeEnum) {
        case SoundType::SFX:
            PlaySFX(audioData);
            break;
        case SoundType::BGM:
            PlayBGM(audioData);
            break;
        case SoundType::VoiceOver:
            PlayVoiceOver(audioData);
            break;
    }
}

void AudioManager::PlayAudio(std::shared_ptr<const engine::AudioClip> clip, SoundType soundTypeEnum, float vol) {
    // The entry is a temporary that ends with this call, so whatever outlives the call has to copy
    // it, as the fade in PlayBGM does.
    PlayAudio(AudioData(std::move(clip), soundTypeEnum, vol));
}

void AudioManager::PlaySFX(const AudioData& audioDat) {
    if (audioDat.SoundClip && _audioSourceSFX) _audioSourceSFX->PlayOnce(audioDat.SoundClip, audioDat.Volume);
}

void AudioManager::PlayVoiceOver(const AudioData& audioDat) {
    if (!audioDat.SoundClip || !_audioSourceVO) return;
    // Unlike the one-shot effects, voice-over sets the source's own clip, so a new line takes the
    // place of the one before.
    _audioSourceVO->clip = audioDat.SoundClip;
    _audioSourceVO->volume = audioDat.Volume;
    _audioSourceVO->Play();
}

void AudioManager::PlayBGM(const AudioData& audioDat) {
    engine::AudioSource* music = _audioSourceBGM.Get();
    if (!audioDat.SoundClip || !music) return;
    // With no music playing there is nothing to fade out: the clip starts at once, at whatever
    // level the mixer has now.
    if (!music->IsPlaying()) {
        music->volume = audioDat.Volume;
        music->clip = audioDat.SoundClip;
        music->Play();
        return;
    }
    if (music->IsPlayingClip(audioDat.SoundClip.get())) return;

    // Fade the music group out, swap the clip, fade back in to the level it had.
    float vol = 0.0f;
    // Read before the fade starts, because the fade itself overwrites this parameter. A parameter
    // the mixer cannot give counts as 0 dB, full level.
    if (_audioMixer) vol = _audioMixer->GetParameter(BGM_VOLUME).value_or(0.0f);
    // The swap waits for the completion, when the group is silent, so the cut between clips is not
    // heard. The lambda holds its own copy of audioDat, since the caller's may be gone a second
    // later. From 0 dB the level falls to silence in 1 second and climbs back in another, 2
    // seconds in all.
    engine::Tweens(GetWorld())
        .ValueFloat(&GetEntity(), vol, engine::AudioMixer::SILENT_DB, BGM_TRANSITION_DELAY,
                    [this](float value) { WriteBgmLevel(value); })
        .SetOnComplete([this, audioDat, vol] { SwapMusic(audioDat, vol); })
        .SetCallbackOwner(*this);
}

// The second half of a music change: the new clip starts silent and fades in to `vol` (or
// stays silent when the music was switched off meanwhile).
void AudioManager::SwapMusic(const AudioData& audioDat, float vol) {
    if (!_isBGMOn) vol = engine::AudioMixer::SILENT_DB;
    WriteBgmLevel(engine::AudioMixer::SILENT_DB);
    if (engine::AudioSource* music = _audioSourceBGM.Get()) {
        music->Stop();
        music->volume = audioDat.Volume;
        music->clip = audioDat.SoundClip;
        music->Play();
    }
    engine::Tweens(GetWorld())
        .ValueFloat(&GetEntity(), engine::AudioMixer::SILENT_DB, vol, BGM_TRANSITION_DELAY,
                    [this](float value) { WriteBgmLevel(value); })
        .SetOnComplete([this, vol] { WriteBgmLevel(vol); })
        .SetCallbackOwner(*this);
}

void AudioManager::WriteBgmLevel(float decibels) {
    if (_audioMixer) _audioMixer->SetParameter(BGM_VOLUME, decibels);
}

void AudioManager::PauseBGM() {
    if (_audioSourceBGM) _audioSourceBGM->Pause();
}

void AudioManager::ResumeBGM() {
    if (_audioSourceBGM) _audioSourceBGM->Resume();
}

void AudioManager::StopVoiceOver() {
    if (_audioSourceVO && _audioSourceVO->IsPlaying()) _audioSourceVO->Stop();
}

void AudioManager::SetVolume(AudioVolumeType audioVolType, float volume) {
    const char* parameter = nullptr;
    float range = 0.0f;  // decibels from silence to full level
    switch (audioVolType) {
        case AudioVolumeType::Master:
            parameter = MASTER_VOLUME, range = MAX_MASTER_VOLUME;
            break;
        case AudioVolumeType::SFX:
            parameter = SFX_VOLUME, range = MAX_SFX_VOLUME;
            break;
        case AudioVolumeType::BGM:
            parameter = BGM_VOLUME, range = MAX_BGM_VOLUME;
            break;
    }
    // A type outside the three cases selects no parameter, and nothing is written.
    if (!parameter) return;
    // A volume of 0.5 gives 0.5 * 80 - 80 = -40 dB; 1.7 is capped at 1 and gives 0 dB; a negative
    // volume gives -80 dB.
    const float decibels = volume < 0.0f ? -range : std::min(volume, 1.0f) * range - range;
    if (_audioMixer) _audioMixer->SetParameter(parameter, decibels);
}

// Each flag picks one end of the range, so switching on goes to 0 dB and not to a level set
// earlier through SetVolume.
void AudioManager::MuteUnMuteSound(AudioVolumeType audioType) {
    switch (audioType) {
        case AudioVolumeType::Master:
            SetVolume(audioType, _isMasterOn ? 1.0f : 0.0f);
            break;
        case AudioVolumeType::SFX:
            SetVolume(audioType, _isSFXOn ? 1.0f : 0.0f);
            break;
        case AudioVolumeType::BGM:
            SetVolume(audioType, _isBGMOn ? 1.0f : 0.0f);
            break;
    }
}

}  // namespace game
