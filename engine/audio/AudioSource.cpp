/*
 * Turns play, pause and stop calls into changes to Voice records, which the AudioSystem reads each
 * frame to open channels, advance positions and drop finished sounds. Stopping reaches the device
 * at once, while pausing only sets a flag for the next frame to pass on. Starting a voice also
 * puts the source on the system's list.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

namespace engine {

AudioSource::Voice AudioSource::NewVoice(std::shared_ptr<const AudioClip> sound, float scale, bool looping) const {
    Voice voice;
    voice.clip = std::move(sound);
    voice.scale = scale;
    voice.loop = looping;
    voice.startFrame = GetWorld().time.frameCount;
    // Counted when the voice is made, so a sound stopped before the next frame counts too.
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->NoteStart(*voice.clip);
    return voice;
}

void AudioSource::Release(Voice& voice) {
    if (voice.channel < 0) return;
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) system->StopChannel(voice.channel, voice.serial);
    // Makes a second release of the same voice do nothing.
    voice.channel = -1;
}

void AudioSource::Track() {
    // Listed twice, the source would be visited twice a frame and its voices would advance at
    // double speed.
    if (tracked) return;
    if (AudioSystem* system = GetWorld().GetSystem<AudioSystem>()) {
        system->Track(*this);
        tracked = true;
    }
}

void AudioSource::Play() {
    // Released before the clip is checked, so Play without a clip still ends the old sound.
    if (main) Release(*main);
    main.reset();
    if (!clip) return;
    main = NewVoice(clip, 1.0f, loop);
    Track();
}

void AudioSource::Stop() {
    if (main) Release(*main);
    main.reset();
    for (Voice& voice : oneShots) Release(voice);
    oneShots.clear();
}

void AudioSource::Pause() {
    if (main) main->paused = true;
    for (Voice& voice : oneShots) voice.paused = true;
}

void AudioSource::Resume() {
    if (main) main->paused = false;
    for (Voice& voice : oneShots) voice.paused = false;
}

bool AudioSource::IsPlaying() const { return main && !main->paused; }

bool AudioSource::IsPaused() const { return main && main->paused; }

bool AudioSource::IsPlayingClip(const AudioClip* other) const { return IsPlaying() && main->clip.get() == other; }

double AudioSource::Position() const { return main ? main->position : 0.0; }

void AudioSource::PlayOnce(std::shared_ptr<const AudioClip> shot, float volumeScale) {
    if (!shot) return;
    oneShots.push_back(NewVoice(std::move(shot), volumeScale, false));
    Track();
}

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
