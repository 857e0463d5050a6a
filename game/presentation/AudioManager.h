#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/presentation/AudioData.h"
#include "game/presentation/SoundNames.h"

namespace game {

// The one place sounds are played, by catalogue name: effects as overlapping one-shots, music
// with a cross-fade through the mixer, and voice-over. Lives for the whole run, so music keeps
// playing from the menu into a battle. Mixer levels are decibels: 0 full, -80 silent.
class AudioManager : public Singleton<AudioManager> {
public:
    RAGTAG_COMPONENT(AudioManager)

    static constexpr const char* MASTER_VOLUME = "MasterVol";
    static constexpr float MAX_MASTER_VOLUME = 80.0f;
    static constexpr const char* SFX_VOLUME = "SFXVol";
    static constexpr float MAX_SFX_VOLUME = 80.0f;
    static constexpr const char* BGM_VOLUME = "BGMVol";
    static constexpr float MAX_BGM_VOLUME = 80.0f;
    static constexpr float BGM_TRANSITION_DELAY = 1.0f;  // seconds of each half of a music change

    std::vector<AudioData> _listAudioData;
    engine::Ref<engine::AudioSource> _audioSourceSFX;
    engine::Ref<engine::AudioSource> _audioSourceBGM;
    engine::Ref<engine::AudioSource> _audioSourceVO;
    engine::AudioMixer* _audioMixer = nullptr;  // the world's mixer, taken at creation; none: levels are not written

    const std::vector<AudioData>& ListAudioData() const { return _listAudioData; }
    engine::AudioSource* AudioSourceSFX() const { return _audioSourceSFX.Get(); }
    engine::AudioSource* AudioSourceBGM() const { return _audioSourceBGM.Get(); }
    engine::AudioSource* AudioSourceVO() const { return _audioSourceVO.Get(); }
    engine::AudioMixer* AudioMixer() const { return _audioMixer; }

    // Switching one on or off stores the flag and applies it to the mixer at once.
    bool IsSFXOn() const { return _isSFXOn; }
    void IsSFXOn(bool value);
    bool IsBGMOn() const { return _isBGMOn; }
    void IsBGMOn(bool value);
    bool IsMasterOn() const { return _isMasterOn; }
    void IsMasterOn(bool value);

    // Plays the first catalogue entry of that name. A name the catalogue lacks plays nothing
    // and logs one line, the first time it is asked for.
    void PlayAudio(SoundName name);
    // The same for a name authored in content (a button's sound, a sound played on start).
    void PlayAudio(std::string_view name);
    // The same through the game's audio manager; nothing when the game runs without one.
    static void PlayNamed(SoundName name);
    // A name authored in content (a button's sound, a sound played on start) through the
    // game's audio manager.
    static void PlayAuthored(std::string_view name);
    // The first catalogue entry of that name; nullptr when there is none.
    const AudioData* Find(std::string_view name) const;
    void PlayAudio(const AudioData& audioData);
    void PlayAudio(std::shared_ptr<const engine::AudioClip> clip, SoundType soundTypeEnum = SoundType::SFX,
                   float vol = 1.0f);
    void PlaySFX(const AudioData& audioDat);
    // Starts the music, or cross-fades to it through "BGMVol" when other music plays; the
    // same music playing already goes on untouched.
    void PlayBGM(const AudioData& audioDat);
    void PlayVoiceOver(const AudioData& audioDat);
    void PauseBGM();
    void ResumeBGM();
    void StopVoiceOver();
    // Sets one mixer level from a 0..1 volume, linear in decibels: 0 -> -80, 1 and above -> 0.
    void SetVolume(AudioVolumeType audioVolType, float volume);
    // Applies the matching on/off flag to the mixer.
    void MuteUnMuteSound(AudioVolumeType audioType);

    void OnCreate() override;

private:
    void WriteBgmLevel(float decibels);
    void SwapMusic(const AudioData& audioDat, float vol);

    bool _isSFXOn = true;
    bool _isBGMOn = true;
    bool _isMasterOn = true;
    std::set<std::string, std::less<>> _reportedUnknown;  // names already logged as missing
};

}  // namespace game
