#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/Log.h"

namespace engine {

namespace {

// A 0..1 gain as SDL_mixer's channel volume.
int Level(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_BUFFER = 1024;  // sample frames per callback: about 23 ms
constexpr int FIRST_CHANNELS = 32;
constexpr int MAX_CHANNELS = 256;
constexpr int STOP_FADE_MS = 12;
// Sample frames of the other end put around a looping clip before resampling, so the filter
// sees the loop's own continuation and the seam stays clean.
constexpr size_t LOOP_GUARD_FRAMES = 256;

int openCount = 0;  // opens of the shared SDL_mixer device in this process

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return false;
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER) < 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Resamples and remixes interleaved 16-bit samples into the device format: as many output
// frames as the input lasts, aligned with it. SDL 2.26's stream drops output when it is fed
// large blocks and holds back its last block on a flush, so the input goes in small pieces
// followed by silence, and the output is cut to length.
std::vector<Uint8> Convert(const int16_t* samples, size_t frames, int srcChannels, int srcRate, uint16_t format,
                           int channels, int rate) {
    constexpr size_t PIECE_FRAMES = 1024;
    constexpr size_t TAIL_FRAMES = 4096;
    std::vector<Uint8> out;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(srcChannels), srcRate, format,
                                                 static_cast<Uint8>(channels), rate);
    if (!stream) return out;
    const size_t frameBytes = static_cast<size_t>(srcChannels) * sizeof(int16_t);
    const std::vector<int16_t> silence(PIECE_FRAMES * static_cast<size_t>(srcChannels), 0);
    bool ok = true;
    for (size_t at = 0; ok && at < frames + TAIL_FRAMES; at += PIECE_FRAMES) {
        const int16_t* from = at < frames ? samples + at * static_cast<size_t>(srcChannels) : silence.data();
        const size_t count = at < frames ? std::min(PIECE_FRAMES, frames - at) : PIECE_FRAMES;
        ok = SDL_AudioStreamPut(stream, from, static_cast<int>(count * frameBytes)) == 0;
    }
    if (ok && SDL_AudioStreamFlush(stream) == 0) {
        const size_t outFrameBytes = static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
        const size_t wanted = static_cast<size_t>(std::llround(static_cast<double>(frames) * rate / srcRate));
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size()));
        out.resize(std::min(got > 0 ? static_cast<size_t>(got) : 0, wanted * outFrameBytes));
    }
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace

struct AudioDevice::Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);  // halts any channel still playing it
    }
};

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless) {
    if (openCount == 0) {
        bool open = false;
        if (!headless) open = OpenMixer();
        if (!open) {
            if (!headless)
                Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), using the dummy driver");
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
            open = OpenMixer();
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // later opens try the real device again
        }
        if (!open) {
            Log::Warning(std::string("audio: the dummy driver did not open either (") + SDL_GetError() +
                         "); sound is silent");
            return nullptr;
        }
        Mix_AllocateChannels(FIRST_CHANNELS);
    } else if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER) < 0) {
        return nullptr;
    }
    ++openCount;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<AudioDevice>(new AudioDevice(driver ? driver : "", rate, format, channels));
}

AudioDevice::AudioDevice(std::string driver, int rate, uint16_t format, int channels)
    : driver(std::move(driver)), rate(rate), format(format), channels(channels) {}

AudioDevice::~AudioDevice() {
    chunks.clear();
    Mix_CloseAudio();
    if (--openCount == 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioDevice::Chunk* AudioDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip, bool loop) {
    auto& slot = chunks[{clip.get(), loop}];
    if (slot) return slot->chunk ? slot.get() : nullptr;
    slot = std::make_unique<Chunk>();
    slot->clip = clip;
    const int srcChannels = clip->Channels();
    const size_t frames = clip->FrameCount();
    const int16_t* samples = clip->Samples().data();
    const size_t frameBytes = static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8;
    if (loop && frames > 0) {
        // [end of clip][clip][start of clip], converted, then the guards are cut off again.
        const size_t guard = std::min(LOOP_GUARD_FRAMES, frames);
        const size_t perFrame = static_cast<size_t>(srcChannels);
        std::vector<int16_t> wrapped;
        wrapped.reserve((frames + 2 * guard) * perFrame);
        wrapped.insert(wrapped.end(), samples + (frames - guard) * perFrame, samples + frames * perFrame);
        wrapped.insert(wrapped.end(), samples, samples + frames * perFrame);
        wrapped.insert(wrapped.end(), samples, samples + guard * perFrame);
        std::vector<Uint8> all =
            Convert(wrapped.data(), frames + 2 * guard, srcChannels, clip->SampleRate(), format, channels, rate);
        const double ratio = static_cast<double>(rate) / clip->SampleRate();
        const size_t skip = static_cast<size_t>(std::lround(guard * ratio)) * frameBytes;
        const size_t keep = static_cast<size_t>(std::lround(frames * ratio)) * frameBytes;
        if (all.size() >= skip + keep)
            slot->data.assign(all.begin() + static_cast<long>(skip), all.begin() + static_cast<long>(skip + keep));
    } else {
        slot->data = Convert(samples, frames, srcChannels, clip->SampleRate(), format, channels, rate);
    }
    if (slot->data.empty()) return nullptr;
    slot->chunk = Mix_QuickLoad_RAW(slot->data.data(), static_cast<Uint32>(slot->data.size()));
    return slot->chunk ? slot.get() : nullptr;
}

AudioDevice::Handle AudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
    Chunk* chunk = clip ? ChunkFor(clip, loop) : nullptr;
    if (!chunk) return {};
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel is busy: make more, up to a bound, rather than drop the sound.
        const int count = Mix_AllocateChannels(-1);
        if (count >= MAX_CHANNELS) return {};
        Mix_AllocateChannels(std::min(count * 2, MAX_CHANNELS));
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) return {};
    }
    // A channel keeps the volume of the sound it played last: set this one's before it starts.
    Mix_Volume(channel, Level(gain));
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0) return {};
    const uint64_t serial = nextSerial++;
    channelSerials[channel] = serial;
    return {channel, serial};
}

bool AudioDevice::Owns(Handle handle) const {
    if (handle.channel < 0) return false;
    auto it = channelSerials.find(handle.channel);
    return it != channelSerials.end() && it->second == handle.serial;
}

void AudioDevice::SetGain(Handle handle, float gain) {
    if (!Owns(handle)) return;
    const int level = Level(gain);
    if (Mix_Volume(handle.channel, -1) != level) Mix_Volume(handle.channel, level);
}

void AudioDevice::Pause(Handle handle) {
    if (Owns(handle)) Mix_Pause(handle.channel);
}

void AudioDevice::Resume(Handle handle) {
    if (Owns(handle)) Mix_Resume(handle.channel);
}

void AudioDevice::Stop(Handle handle) {
    if (!Owns(handle)) return;
    // A paused channel never advances its fade, so it is halted outright.
    if (Mix_Paused(handle.channel))
        Mix_HaltChannel(handle.channel);
    else
        Mix_FadeOutChannel(handle.channel, STOP_FADE_MS);
    channelSerials.erase(handle.channel);
}

}  // namespace engine
