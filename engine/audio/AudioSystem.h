#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class AudioDevice;
class AudioSource;

// The world's sound: owns the mixer and the device, advances every AudioSource's playback once
// per frame and hands what plays to the device with its mixed level. Playback time is the
// frame's real seconds (sound keeps its pace when the game's time scale slows or stops), so a
// clip of 0.5 s stops being played after 0.5 s of frames, with or without a device.
class AudioSystem : public WorldSystem {
public:
    // `headless` uses SDL's dummy driver; otherwise the real device, or the dummy driver when
    // that fails. When nothing opens, everything works silently.
    AudioSystem(World& world, bool headless);
    ~AudioSystem() override;

    AudioMixer& Mixer() { return mixer; }
    const AudioMixer& Mixer() const { return mixer; }
    // Whether a device (real or dummy) is open, and the SDL driver's name ("" when none).
    bool HasDevice() const { return device != nullptr; }
    std::string DriverName() const;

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
};

// Adds the AudioSystem to the world (once; a second call returns the first) and returns it.
AudioSystem& AddAudioSystem(World& world, bool headless);

}  // namespace engine
