/*
 * Decodes the WAV file of each listed sound and holds it to the mixing rules: mono, one of two
 * sample rates, and limits on length, peak and edges. The looping bgm has limits of its own, while
 * the other sounds must be short, loud and quiet at both ends.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace {

// Every sound the game plays by name.
const char* const SOUND_NAMES[] = {
    "bgm",       "click",    "spawn",    "fist",      "duck",      "teriak",    "win",      "lose",      "secret",
    "receive",   "diamond1", "diamond2", "hit_sword", "hit_blunt", "hit_punch", "bow_shot", "arrow_hit", "gun_shot",
    "explosion", "splash",   "zap",      "fire",      "poison",    "heal",      "throw",    "death",
};

// Peak level relative to full scale: 32768 gives 0 dB and 16384 about -6. Pure silence gives minus
// infinity, which fails the range check for effects.
double PeakDb(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Taken as int, since the magnitude of -32768 does not fit in int16_t.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return 20.0 * std::log10(peak / 32768.0);
}

}  // namespace

TEST(SoundContent, EverySoundExistsDecodesAndIsMixedForPlay) {
    const std::filesystem::path dir = RAGTAG_SOUNDS_DIR;
    for (const char* name : SOUND_NAMES) {
        SCOPED_TRACE(name);
        const engine::AudioClipLoad load = engine::LoadAudioClipFile(dir / (std::string(name) + ".wav"));
        ASSERT_NE(load.clip, nullptr) << load.error;
        const engine::AudioClip& clip = *load.clip;
        EXPECT_EQ(clip.Channels(), 1);
        EXPECT_TRUE(clip.SampleRate() == 22050 || clip.SampleRate() == 44100) << clip.SampleRate();
        const std::vector<int16_t>& s = clip.Samples();
        const bool music = std::string(name) == "bgm";
        if (music) {
            EXPECT_GE(clip.Length(), 30.0);
            EXPECT_LE(clip.Length(), 45.0);
            // The music sits below the effects and never clips.
            EXPECT_LT(PeakDb(s), -5.0);
            // The loop seam is no bigger a step than the music's own steps.
            int largestStep = 0;
            for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            // Looping jumps from the last sample to the first. With a largest step of 2000, that
            // jump must stay below 500.
            EXPECT_LT(std::abs(s.front() - s.back()), largestStep / 4);
        } else {
            EXPECT_GT(clip.Length(), 0.03);
            EXPECT_LT(clip.Length(), 4.0);
            // Accepts peaks from -6.5 dB up to full scale.
            EXPECT_NEAR(PeakDb(s), -3.0, 3.5);
            // Starts and ends at rest: no click.
            EXPECT_LE(std::abs(s.front()), 16);
            EXPECT_LE(std::abs(s.back()), 16);
        }
    }
}
