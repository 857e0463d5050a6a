/*
 * Drives the listed sources once per frame: it works out each source's level, starts and adjusts
 * device channels, advances positions by real time and drops finished voices. Positions are
 * counted here and not read from the device, so playback state behaves alike without one. A source
 * joins the list through Track and leaves it when it has no voices left; its tracked flag has to
 * agree with the list, or it would be listed twice or not at all.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Log.h"

namespace engine {

AudioSystem::AudioSystem(World& world, AudioOutput output) : world(world) {
    if (output != AudioOutput::None) device = AudioDevice::Open(output == AudioOutput::Dummy);
}

AudioSystem::~AudioSystem() = default;

std::string AudioSystem::DriverName() const { return device ? device->Driver() : std::string(); }

float AudioSystem::OutputLevel(AudioSource& source) {
    std::optional<int> group = mixer.FindGroup(source.group);
    if (!group) {
        if (!source.warnedGroup)
            Log::Warning("audio: source on \"" + source.GetEntity().Name() + "\" names no mixer group \"" +
                         source.group + "\"; it plays through Master");
        source.warnedGroup = true;
        group = AudioMixer::MASTER;
    }
    // A negative volume counts as silence; a volume above 1 is not cut.
    return std::max(source.volume, 0.0f) * mixer.GroupGain(*group);
}

int AudioSystem::PlayingOnDevice() const {
    int count = 0;
    for (const Ref<AudioSource>& ref : sources)
        if (const AudioSource* source = ref.Get()) {
            count += source->main && source->main->channel >= 0;
            for (const AudioSource::Voice& voice : source->oneShots) count += voice.channel >= 0;
        }
    return count;
}

void AudioSystem::Track(AudioSource& source) { sources.emplace_back(&source); }

void AudioSystem::StopChannel(int channel, uint64_t serial) {
    if (device) device->Stop({channel, serial});
}

void AudioSystem::ComponentFreed(Component& component) {
    // A source is stopped when it is disabled, before it is freed; this only forgets it.
    if (auto* source = dynamic_cast<AudioSource*>(&component)) {
        // For a source that is already stopped this finds no voices. Its list entry stays until
        // the next Frame drops the empty reference.
        source->Stop();
        source->tracked = false;
    }
}

void AudioSystem::Frame(float /*dt*/) {
    const double seconds = world.time.realDeltaTime;
    const uint64_t frame = world.time.frameCount;
    // Freed sources go first, because the loop below dereferences each entry without a check.
    std::erase_if(sources, [](const Ref<AudioSource>& ref) { return !ref.Get(); });

    for (size_t s = 0; s < sources.size();) {
        AudioSource& source = *sources[s].Get();
        const float level = OutputLevel(source);

        // Hands the voice to the device and follows its state; false once it has finished.
        auto update = [&](AudioSource::Voice& voice) {
            const double length = voice.clip->Length();
            // Each voice gets one attempt at a channel. If none comes back, it runs on silently
            // and does not try again every frame.
            if (device && !voice.deviceTried) {
                const AudioDevice::Handle handle = device->Start(voice.clip, voice.loop, level * voice.scale);
                voice.channel = handle.channel;
                voice.serial = handle.serial;
                voice.deviceTried = true;
            }
            const AudioDevice::Handle handle{voice.channel, voice.serial};
            if (device && voice.channel >= 0) {
                // Sent every frame so that changes to volume or mixer levels reach sounds already
                // playing.
                device->SetGain(handle, level * voice.scale);
                // Only a change is sent. A voice paused before its first frame is started above
                // and paused here straight away.
                if (voice.paused != voice.devicePaused) {
                    if (voice.paused)
                        device->Pause(handle);
                    else
                        device->Resume(handle);
                    voice.devicePaused = voice.paused;
                }
            }
            // A voice started during this frame is heard from now on; it advances next frame.
            if (voice.paused || voice.startFrame == frame) return length > 0.0;
            voice.position += seconds;
            if (voice.position < length) return true;
            if (voice.loop && length > 0.0) {
                // Keeps the overshoot, even when a step spans several rounds: 1.3 s in a 0.5 s
                // clip becomes 0.3 s.
                voice.position = std::fmod(voice.position, length);
                return true;
            }
            // The device plays the last few milliseconds out on its own.
            voice.channel = -1;
            return false;
        };

        if (source.main && !update(*source.main)) source.main.reset();
        // The predicate also advances the voice, so it has to run exactly once for each one-shot.
        std::erase_if(source.oneShots, [&](AudioSource::Voice& voice) { return !update(voice); });

        if (!source.main && source.oneShots.empty()) {
            source.tracked = false;
            // The last entry fills the gap and s stays put, so the moved source is still updated
            // this frame.
            sources[s] = sources.back();
            sources.pop_back();
        } else {
            ++s;
        }
    }
}

AudioSystem& AddAudioSystem(World& world, bool headless) {
    // On a later call `headless` has no effect; the first output stays.
    if (AudioSystem* existing = world.GetSystem<AudioSystem>()) return *existing;
    return *world.AddSystem(std::make_unique<AudioSystem>(world, headless ? AudioOutput::Dummy : AudioOutput::Device));
}

}  // namespace engine
