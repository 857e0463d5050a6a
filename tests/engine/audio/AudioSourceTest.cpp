#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"

using engine::AudioClip;
using engine::AudioOutput;
using engine::AudioSource;
using engine::AudioSystem;
using engine::World;

namespace {

constexpr float FRAME = 0.02f;
constexpr double SLACK = 0.5 * FRAME;  // checks keep this far from the frame where a state flips

// A quiet 440 Hz tone of `seconds`.
std::shared_ptr<const AudioClip> Tone(double seconds, int rate = 22050) {
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(3000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate));
    return std::make_shared<const AudioClip>("tone", std::move(samples), 1, rate);
}

// One world with an AudioSystem on the dummy driver or on no device at all: every test runs
// on both and must see the same states.
class AudioSourceTest : public ::testing::TestWithParam<AudioOutput> {
protected:
    AudioSourceTest() {
        audio = world.AddSystem(std::make_unique<AudioSystem>(world, GetParam()));
        source = world.CreateEntity("speaker")->AddComponent<AudioSource>();
    }

    // Runs whole frames for `seconds`.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        world.RunFrames(frames, FRAME);
    }

    World world{engine::WorldConfig{}};
    AudioSystem* audio = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST_P(AudioSourceTest, SoundsReachTheDeviceOnlyWhenOneIsOpen) {
    const bool device = GetParam() == AudioOutput::Dummy;
    EXPECT_EQ(audio->HasDevice(), device);
    EXPECT_EQ(audio->DriverName(), device ? "dummy" : "");
    // A looping clip resampled for the device and two overlapping one-shots at other rates.
    source->clip = Tone(0.5, 22050);
    source->loop = true;
    source->Play();
    source->PlayOnce(Tone(0.2, 44100));
    source->PlayOnce(Tone(0.2, 11025));
    world.RunFrame(FRAME);
    EXPECT_EQ(audio->PlayingOnDevice(), device ? 3 : 0);
    Run(0.3);
    EXPECT_EQ(audio->PlayingOnDevice(), device ? 1 : 0);
    source->Stop();
    world.RunFrame(FRAME);
    EXPECT_EQ(audio->PlayingOnDevice(), 0);
}

TEST_P(AudioSourceTest, NonLoopingClipStopsOnceItsLengthHasPlayed) {
    for (double length : {0.1, 0.37, 1.25}) {
        SCOPED_TRACE(length);
        source->clip = Tone(length);
        source->Play();
        world.RunFrame(FRAME);  // the starting frame
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_DOUBLE_EQ(source->Position(), 0.0);
        double heard = 0.0;
        while (heard < length + 4 * FRAME) {
            world.RunFrame(FRAME);
            heard += FRAME;
            if (heard < length - SLACK) {
                ASSERT_TRUE(source->IsPlaying()) << "after " << heard << " s";
                ASSERT_NEAR(source->Position(), heard, 1e-5);
            } else if (heard > length + SLACK) {
                ASSERT_FALSE(source->IsPlaying()) << "after " << heard << " s";
                ASSERT_EQ(source->Position(), 0.0);
            }
        }
    }
}

TEST_P(AudioSourceTest, LoopingMusicKeepsPlayingAndWrapsItsPosition) {
    const double length = 0.3;
    source->clip = Tone(length);
    source->loop = true;
    source->group = "BGM";
    source->Play();
    world.RunFrame(FRAME);
    double heard = 0.0;
    for (int i = 0; i < 250; ++i) {  // 5 s: more than sixteen times round
        world.RunFrame(FRAME);
        heard += FRAME;
        ASSERT_TRUE(source->IsPlayingClip(source->clip.get()));
        // Compared on the circle, so a wrap a hair early or late still matches.
        const double expected = std::fmod(heard, length);
        const double diff = std::fabs(source->Position() - expected);
        ASSERT_LT(std::min(diff, length - diff), 1e-4) << "after " << heard << " s";
        ASSERT_LT(source->Position(), length);
    }
}

TEST_P(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
    const double shot = 0.3;
    source->clip = Tone(2.0);
    source->Play();
    world.RunFrame(FRAME);
    // Three one-shots 0.1 s apart, each from its own moment.
    std::vector<double> heard;
    for (int k = 0; k < 3; ++k) {
        source->PlayOnce(Tone(shot), 0.5f);
        heard.push_back(-FRAME);  // its starting frame does not count
        for (int f = 0; f < 5; ++f) {
            world.RunFrame(FRAME);
            for (double& h : heard) h += FRAME;
        }
    }
    EXPECT_EQ(source->OneShotCount(), 3);
    int started = 0;  // the main clip and the three shots
    for (const auto& [name, count] : world.GetSystem<AudioSystem>()->StartCounts()) started += count;
    EXPECT_EQ(started, 4);
    while (source->OneShotCount() > 0 && heard[2] < shot + 4 * FRAME) {
        world.RunFrame(FRAME);
        int expected = 0;
        bool nearEdge = false;
        for (double& h : heard) {
            h += FRAME;
            expected += h < shot;
            nearEdge = nearEdge || std::fabs(h - shot) < SLACK;
        }
        if (!nearEdge) {
            ASSERT_EQ(source->OneShotCount(), expected) << "first shot heard for " << heard[0] << " s";
        }
    }
    EXPECT_EQ(source->OneShotCount(), 0);
    // The main clip ran on underneath, undisturbed.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), heard[0] + FRAME, 1e-4);  // it started one frame earlier
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndResumeContinuesFromIt) {
    source->clip = Tone(1.0);
    source->Play();
    world.RunFrame(FRAME);
    Run(0.4);
    const double held = source->Position();
    EXPECT_NEAR(held, 0.4, 1e-5);

    source->Pause();
    Run(2.0);  // longer than the whole clip
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    EXPECT_EQ(source->Position(), held);

    source->Resume();
    Run(0.3);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Position(), held + 0.3, 1e-5);
    // What is left (0.3 s) plays out, then it ends.
    Run(0.3 - 2 * FRAME);
    EXPECT_TRUE(source->IsPlaying());
    Run(4 * FRAME);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, StopPlayAndDisableEndEverythingOnTheSource) {
    const std::shared_ptr<const AudioClip> first = Tone(1.0), second = Tone(1.0);
    source->clip = first;
    source->Play();
    source->PlayOnce(Tone(1.0));
    Run(0.2);
    EXPECT_TRUE(source->IsPlayingClip(first.get()));
    EXPECT_FALSE(source->IsPlayingClip(second.get()));

    // Play with another clip starts it from the beginning.
    source->clip = second;
    source->Play();
    world.RunFrame(FRAME);
    EXPECT_TRUE(source->IsPlayingClip(second.get()));
    EXPECT_EQ(source->Position(), 0.0);
    EXPECT_EQ(source->OneShotCount(), 1);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);

    // A source without a clip stays silent; one whose entity goes inactive stops.
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->clip = first;
    source->Play();
    source->PlayOnce(first);
    source->GetEntity().SetActivated(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
}

TEST_P(AudioSourceTest, OutputLevelIsTheVolumeTimesTheMixedGroupGain) {
    engine::AudioMixer& mixer = audio->Mixer();
    source->volume = 0.5f;
    EXPECT_FLOAT_EQ(audio->OutputLevel(*source), 0.5f);
    mixer.SetParameter("SFXVol", -20.0f);
    EXPECT_NEAR(audio->OutputLevel(*source), 0.05f, 1e-6f);
    source->group = "BGM";  // SFX no longer applies
    EXPECT_FLOAT_EQ(audio->OutputLevel(*source), 0.5f);
    mixer.SetParameter("MasterVol", -80.0f);
    EXPECT_EQ(audio->OutputLevel(*source), 0.0f);
    mixer.SetParameter("MasterVol", 0.0f);

    // A group that does not exist plays through Master and is named in one log line.
    engine::LogCapture log;
    source->group = "Ambience";
    mixer.SetParameter("MasterVol", -6.0f);
    EXPECT_NEAR(audio->OutputLevel(*source), 0.5f * 0.501187f, 1e-5f);
    source->clip = Tone(0.5);
    source->Play();
    world.RunFrames(3, FRAME);
    EXPECT_EQ(log.Count("\"Ambience\""), 1);
}

TEST_P(AudioSourceTest, PlaybackIgnoresTheTimeScale) {
    // Menus keep their sound while the game is paused: playback runs on real frame time.
    world.time.timeScale = 0.0f;
    source->clip = Tone(0.5);
    source->Play();
    world.RunFrame(FRAME);
    Run(0.3);
    EXPECT_NEAR(source->Position(), 0.3, 1e-5);
    Run(0.3);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_P(AudioSourceTest, DestroyedSourcesAreForgotten) {
    source->clip = Tone(1.0);
    source->loop = true;
    source->Play();
    world.RunFrame(FRAME);
    world.Destroy(&source->GetEntity());
    world.RunFrame(FRAME);
    // Another source keeps working after the first is gone.
    AudioSource* other = world.CreateEntity("other")->AddComponent<AudioSource>();
    other->clip = Tone(0.2);
    other->Play();
    Run(0.1);
    EXPECT_TRUE(other->IsPlaying());
    Run(0.2);
    EXPECT_FALSE(other->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, AudioSourceTest, ::testing::Values(AudioOutput::Dummy, AudioOutput::None),
                         [](const auto& info) { return info.param == AudioOutput::Dummy ? "Dummy" : "None"; });
