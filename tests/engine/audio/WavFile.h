/*
 * Builds a PCM WAV file in memory, a 44-byte header followed by the samples, writing numbers low
 * byte first whatever the host's byte order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio_test {

// The bytes of a PCM WAV file: 16-bit samples, or 8-bit when `eightBit` (then each sample's
// high byte, offset by 128, is written).
inline std::string WavBytes(const std::vector<int16_t>& samples, int channels, int rate, bool eightBit = false) {
    std::string out;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    const int bytesPerSample = eightBit ? 1 : 2;
    // The samples are interleaved, so their count already covers all channels.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size()) * bytesPerSample;
    out += "RIFF";
    // The size leaves out "RIFF" and this field itself: 44 header bytes less 8.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // For 16-bit stereo at 44100 Hz this is 176400 bytes a second, and the next field is 4 bytes a
    // frame.
    u32(static_cast<uint32_t>(rate * channels * bytesPerSample));
    u16(static_cast<uint16_t>(channels * bytesPerSample));
    u16(static_cast<uint16_t>(8 * bytesPerSample));
    out += "data";
    u32(dataBytes);
    for (int16_t s : samples) {
        // 8-bit WAV samples are unsigned: -30000 has the high byte -118 and is stored as 10.
        if (eightBit)
            out.push_back(static_cast<char>(static_cast<uint8_t>((s >> 8) + 128)));
        else
            u16(static_cast<uint16_t>(s));
    }
    return out;
}

}  // namespace audio_test
