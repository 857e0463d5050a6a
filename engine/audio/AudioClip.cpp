#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "engine/scene/Log.h"
#include "engine/scene/World.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

// FrameCount divides by channels and Length by sampleRate, so values of zero or less are replaced
// here.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name(std::move(name)),
      samples(std::move(samples)),
      channels(channels > 0 ? channels : 1),
      sampleRate(sampleRate > 0 ? sampleRate : 44100) {}

namespace {

AudioClipLoad Failure(std::string text) { return {nullptr, std::move(text)}; }

uint32_t LittleEndian32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

// The first chunk of a RIFF file whose stated length runs past the file's end, or "". SDL takes
// a chunk's length on trust and allocates it whole: a few bytes claiming gigabytes would.
std::string ChunkPastTheEnd(const std::vector<unsigned char>& bytes) {
    constexpr size_t HEADER = 12, CHUNK_HEADER = 8;
    if (bytes.size() < HEADER || std::memcmp(bytes.data(), "RIFF", 4) != 0) return {};
    for (size_t at = HEADER; at + CHUNK_HEADER <= bytes.size();) {
        const uint32_t length = LittleEndian32(&bytes[at + 4]);
        if (length > bytes.size() - at - CHUNK_HEADER)
            return "the \"" + std::string(reinterpret_cast<const char*>(&bytes[at]), 4) + "\" chunk claims " +
                   std::to_string(length) + " bytes, past the end of the " + std::to_string(bytes.size()) +
                   "-byte file";
        at += CHUNK_HEADER + length + (length & 1u);  // chunks are padded to an even length
    }
    return {};
}

AudioClipLoad DecodeWav(const std::vector<unsigned char>& bytes, std::string name) {
    if (std::string problem = ChunkPastTheEnd(bytes); !problem.empty())
        return Failure("not a readable WAV: " + problem);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return Failure(SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &data, &length))
        return Failure(std::string("not a readable WAV: ") + SDL_GetError());
    if (length == 0 || !data) {
        SDL_FreeWAV(data);
        return Failure("WAV holds no samples");
    }

    // Whatever the file's sample format, the clip holds signed 16-bit samples.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, wav.channels, wav.freq) < 0) {
        SDL_FreeWAV(data);
        return Failure(std::string("unsupported WAV layout: ") + SDL_GetError());
    }
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return Failure(std::string("WAV conversion failed: ") + SDL_GetError());
    const size_t bytesOut = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<int16_t> samples(bytesOut / sizeof(int16_t));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
    if (samples.empty()) return Failure("WAV holds no samples");
    return {std::make_shared<const AudioClip>(std::move(name), std::move(samples), wav.channels, wav.freq), {}};
}

AudioClipLoad DecodeOgg(const std::vector<unsigned char>& bytes, std::string name) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    const int frames =
        stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
    // The decoder allocates output with malloc, so both exits release it with free.
    if (frames <= 0 || !output || channels <= 0) {
        std::free(output);
        return Failure("not a readable Ogg Vorbis stream");
    }
    std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(output);
    return {std::make_shared<const AudioClip>(std::move(name), std::move(samples), channels, rate), {}};
}

}  // namespace

AudioClipLoad LoadAudioClipFile(const std::filesystem::path& file, std::string name) {
    if (name.empty()) name = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return Failure("no such file");
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A failed open sets failbit without eofbit and is reported here, not as an unknown format.
    if (!in.good() && !in.eof()) return Failure("cannot read the file");
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, std::move(name));
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, std::move(name));
    return Failure("neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view contentPath) {
    // Keyed by the full file path, so worlds with different content folders never mix clips;
    // failures are kept as well, so each bad file is reported once.
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    const World* world = World::Current();
    const std::filesystem::path file =
        world && !world->ContentDir().empty() ? world->ContentDir() / contentPath : std::filesystem::path(contentPath);
    // Normalising lets "sounds/../sounds/click.wav" and "sounds/click.wav" share one entry.
    const std::string key = file.lexically_normal().string();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    AudioClipLoad load = LoadAudioClipFile(file, std::string(contentPath));
    if (!load.clip)
        Log::Warning("audio: cannot load sound \"" + std::string(contentPath) + "\" (" + key + "): " + load.error);
    // A null clip is stored too, so a file repaired later is not retried in this process.
    cache.emplace(key, load.clip);
    return load.clip;
}

bool Decode(const ContentNode& node, std::shared_ptr<const AudioClip>& out, LoadContext& ctx) {
    if (node.IsNull()) return true;
    if (!node.IsString()) return ctx.Fail("a sound path such as \"sounds/click.wav\"", node);
    const std::string path = node.AsString();
    // A failed load still returns true with out null; only a node of the wrong type fails.
    out = path.empty() ? nullptr : LoadAudioClip(path);
    return true;
}

}  // namespace engine
