#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class AudioDevice;
class AudioSource;

// Where an AudioSystem sends its sound.
enum class AudioOutput {
    Device,  // the real sound device, or SDL's dummy driver when that fails to open
    Dummy,   // SDL's dummy driver: channels run and consume sound, nothing is heard (headless, CI)
    None,    // no device at all; every state still behaves, silently
};

// The world's sound: owns the mixer and the device, advances every AudioSource's playback once
// per frame and hands what plays to the device with its mixed level. Playback time is the
// frame's real seconds (sound keeps its pace when the game's time scale slows or stops), so a
// clip of 0.5 s stops being played after 0.5 s of frames, with or without a device.
class AudioSystem : public WorldSystem {
public:
    // When no device opens (not even the dummy driver), everything works silently.
    AudioSystem(World& world, AudioOutput output);
    ~AudioSystem() override;

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }
    // Whether a device (real or dummy) is open, and the SDL driver's name ("" when none).
    bool HasDevice() const { return device != nullptr; }
    std::string DriverName() const;
    // The level the source's sounds leave at: its volume times its group's mixed gain (0..).
    // An unknown group name plays through Master and is reported once per source.
    float OutputLevel(AudioSource& source);
    // Sounds in flight that the device is playing (0 without a device).
    int PlayingOnDevice() const;
    // How many times each clip (by name) has started playing in this world, main clips and
    // one-shots alike: what a run's summary reports and what end-to-end tests check.
    const std::map<std::string, int, std::less<>>& StartCounts() const { return startCounts; }
    void NoteStart(const AudioClip& clip) { ++startCounts[clip.Name()]; }

    void Frame(float dt) override;
    void ComponentFreed(Component& component) override;

    // Used by AudioSource: lists a source that has sounds in flight, ends a device channel.
    void Track(AudioSource& source);
    void StopChannel(int channel, uint64_t serial);

private:
    World& world;
    AudioMixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::vector<Ref<AudioSource>> sources;  // sources with sounds in flight
    std::map<std::string, int, std::less<>> startCounts;
};

// Adds the AudioSystem to the world (once; a second call returns the first) and returns it:
// on the dummy driver when `headless`, else on the real device.
AudioSystem& AddAudioSystem(World& world, bool headless);

}  // namespace engine
