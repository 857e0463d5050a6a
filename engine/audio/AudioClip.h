#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Decode.h"

namespace engine {

// A decoded sound: interleaved signed 16-bit samples at the file's own rate and channel count.
// Shared read-only between every source that plays it.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    // The content path it was loaded from ("sounds/click.wav"), or the name given by code.
    const std::string& Name() const { return name; }
    const std::vector<int16_t>& Samples() const { return samples; }
    int Channels() const { return channels; }
    int SampleRate() const { return sampleRate; }
    // Sample frames (one sample per channel).
    size_t FrameCount() const { return samples.size() / static_cast<size_t>(channels); }
    // Seconds.
    double Length() const { return static_cast<double>(FrameCount()) / sampleRate; }

private:
    std::string name;
    std::vector<int16_t> samples;
    int channels;
    int sampleRate;
};

// A clip, or why there is none.
struct AudioClipLoad {
    std::shared_ptr<const AudioClip> clip;
    std::string error;  // "" when clip is set
};

// Decodes a WAV (RIFF, any PCM or float layout SDL reads) or an Ogg Vorbis file, chosen by
// its first bytes. Uncached, logs nothing (tools and tests).
AudioClipLoad LoadAudioClipFile(const std::filesystem::path& file, std::string name = {});

// The clip at a content path ("sounds/click.wav", below the current world's content folder),
// through a cache that lives as long as the process. A missing or broken file logs one line
// naming it (once) and gives nullptr; it never stops the game.
std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view contentPath);

// Content fields hold a clip as its content path; "" or null leaves none. A file that does not
// load leaves none too (the loader has logged it) without failing the template.
bool Decode(const ContentNode& node, std::shared_ptr<const AudioClip>& out, LoadContext& ctx);

}  // namespace engine
