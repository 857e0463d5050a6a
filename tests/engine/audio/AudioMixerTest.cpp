/*
 * Pins down the mixer's arithmetic and its naming rules: a level in decibels becomes a linear
 * gain, a group's gain is multiplied by those of its parents up to Master, and levels are reached
 * through exposed parameter names. Each test has its own mixer, so nothing carries over between
 * tests. Within a test the levels add up, so later expectations rest on the earlier calls.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using engine::AudioMixer;

TEST(AudioMixer, DecibelsToGainFollowsTwentyLog10AndMinusEightyIsSilence) {
    struct Case {
        float db;
        float gain;
    };
    const Case cases[] = {{0.0f, 1.0f},        {-6.0f, 0.501187f}, {-20.0f, 0.1f},  {-40.0f, 0.01f},
                          {-79.0f, 1.122e-4f}, {-80.0f, 0.0f},     {-200.0f, 0.0f}, {6.0f, 1.995262f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        // The relative part scales with the gain; the small constant keeps a tolerance where the
        // gain is 0. At -79 dB it is about 1.2e-8, tight enough to show that the curve still holds
        // one step above the cut to silence.
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, c.gain * 1e-4f + 1e-9f);
    }
}

TEST(AudioMixer, GroupGainIsTheProductOfItsOwnAndItsParentsGains) {
    AudioMixer mixer;
    const int groups[] = {AudioMixer::MASTER, AudioMixer::SFX, AudioMixer::BGM, AudioMixer::VOICE_OVER};
    // New groups sit at 0 dB, which is a gain of 1.
    for (int g : groups) EXPECT_FLOAT_EQ(mixer.GroupGain(g), 1.0f) << mixer.GroupName(g);

    // SFX at -20 dB is a tenth; the others stay whole.
    ASSERT_TRUE(mixer.SetParameter("SFXVol", -20.0f));
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::SFX), 0.1f, 1e-6f);
    EXPECT_FLOAT_EQ(mixer.GroupGain(AudioMixer::BGM), 1.0f);

    // Master scales every child: -6 dB on top of SFX's -20 dB is -26 dB.
    ASSERT_TRUE(mixer.SetParameter("MasterVol", -6.0f));
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::SFX), std::pow(10.0f, -26.0f / 20.0f), 1e-6f);
    EXPECT_NEAR(mixer.GroupGain(AudioMixer::BGM), std::pow(10.0f, -6.0f / 20.0f), 1e-6f);

    // A group added below SFX multiplies three levels.
    const std::optional<int> footsteps = mixer.AddGroup("Footsteps", "SFX");
    ASSERT_TRUE(footsteps);
    EXPECT_EQ(mixer.AddGroup("Footsteps", "BGM"), footsteps);  // already there: the same group
    mixer.SetGroupLevel(*footsteps, -10.0f);
    // -6 for Master, -20 for SFX and -10 of its own make -36 dB, about 0.0158. Had the second
    // AddGroup moved the group below BGM, it would be -16 dB.
    EXPECT_NEAR(mixer.GroupGain(*footsteps), std::pow(10.0f, -36.0f / 20.0f), 1e-6f);
    ASSERT_TRUE(mixer.ExposeParameter("StepVol", "Footsteps"));
    EXPECT_EQ(mixer.GetParameter("StepVol"), -10.0f);

    // Master at -80 silences everything, whatever the children say.
    ASSERT_TRUE(mixer.SetParameter("MasterVol", -80.0f));
    ASSERT_TRUE(mixer.SetParameter("SFXVol", 0.0f));
    // Compared exactly: Master's gain is a true 0, and so is every product with it. The loop
    // includes the added Footsteps group.
    for (int g = 0; g < mixer.GroupCount(); ++g) EXPECT_EQ(mixer.GroupGain(g), 0.0f) << mixer.GroupName(g);
}

TEST(AudioMixer, ParametersAreReadAndWrittenByNameOnly) {
    AudioMixer mixer;
    for (const char* name : {"MasterVol", "SFXVol", "BGMVol", "VoiceOverVol"})
        EXPECT_EQ(mixer.GetParameter(name), 0.0f);
    ASSERT_TRUE(mixer.SetParameter("BGMVol", -40.0f));
    EXPECT_EQ(mixer.GetParameter("BGMVol"), -40.0f);
    EXPECT_EQ(mixer.GroupLevel(AudioMixer::BGM), -40.0f);

    // Unknown names (compared exactly) are refused and change nothing.
    for (const char* name : {"bgmvol", "BGMVol ", "", "MusicVol"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mixer.SetParameter(name, -10.0f));
        EXPECT_EQ(mixer.GetParameter(name), std::nullopt);
    }
    EXPECT_EQ(mixer.GetParameter("BGMVol"), -40.0f);
    EXPECT_FALSE(mixer.ExposeParameter("X", "NoSuchGroup"));
    EXPECT_EQ(mixer.AddGroup("Orphan", "NoSuchGroup"), std::nullopt);

    // Levels are kept within [-80, 20] dB and NaN is refused.
    ASSERT_TRUE(mixer.SetParameter("SFXVol", -500.0f));
    EXPECT_EQ(mixer.GetParameter("SFXVol"), AudioMixer::SILENT_DB);
    ASSERT_TRUE(mixer.SetParameter("SFXVol", 90.0f));
    EXPECT_EQ(mixer.GetParameter("SFXVol"), AudioMixer::MAX_DB);
    // NaN compares false with both bounds, so clamping alone would not catch it. The refusal
    // leaves the earlier clamped level standing.
    EXPECT_FALSE(mixer.SetParameter("SFXVol", std::nanf("")));
    EXPECT_EQ(mixer.GetParameter("SFXVol"), AudioMixer::MAX_DB);
}
