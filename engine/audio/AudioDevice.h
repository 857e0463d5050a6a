#pragma once

// Private to engine/audio: the sound device behind the AudioSystem, over SDL_mixer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"

namespace engine {

// Channels of the shared SDL_mixer device. Every process-wide open is counted, so several
// worlds may each hold one; the device closes with the last. Clips are converted to the
// device's format once and kept while this object lives.
class AudioDevice {
public:
    // A playing channel and the serial of the start that took it, so a channel that has since
    // been reused for another sound is never touched by mistake.
    struct Handle {
        int channel = -1;
        uint64_t serial = 0;
    };

    // The device, or nullptr when none opens (not even SDL's dummy driver). `headless` goes
    // straight to the dummy driver; otherwise the real device is tried first.
    static std::unique_ptr<AudioDevice> Open(bool headless);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& Driver() const { return driver; }
    int SampleRate() const { return rate; }

    // Starts the clip at `gain` (0..1) on a free channel, looping forever when `loop`; channel -1
    // when none is free.
    Handle Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain);
    void SetGain(Handle handle, float gain);
    void Pause(Handle handle);
    void Resume(Handle handle);
    // Ends the channel with a fade of a few milliseconds (no click).
    void Stop(Handle handle);

private:
    struct Chunk;
    AudioDevice(std::string driver, int rate, uint16_t format, int channels);
    bool Owns(Handle handle) const;
    Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, bool loop);

    std::string driver;
    int rate;
    uint16_t format;
    int channels;
    std::map<std::pair<const AudioClip*, bool>, std::unique_ptr<Chunk>> chunks;
    std::map<int, uint64_t> channelSerials;  // last start on each channel that this device made
    uint64_t nextSerial = 1;
};

}  // namespace engine
