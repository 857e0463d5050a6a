#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/scene/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "support/TempContent.h"

using audio_test::WavBytes;
using engine::AudioClip;
using engine::AudioSource;
using engine::LogCapture;
using engine::World;
using testing_support::TempFolder;

namespace {

// A world over a fresh content folder with the audio components registered.
class AudioContentTest : public ::testing::Test {
protected:
    AudioContentTest() {
        content.Write("scenes/scenes.json", R"({"scenes": ["arena"]})");
        engine::WorldConfig config;
        config.contentDir = content.Path();
        world = std::make_unique<World>(config);
        // Templates name the component by the string "AudioSource", so the type has to be
        // registered before one is built.
        engine::RegisterAudioComponents(world->Registry());
    }

    // Declared before the world so that it is destroyed after it: members go in reverse order.
    TempFolder content;
    std::unique_ptr<World> world;
};

}  // namespace

TEST_F(AudioContentTest, WavLayoutsDecodeToTheirSamplesRateAndLength) {
    struct Case {
        const char* name;
        int channels;
        int rate;
        bool eightBit;
    };
    const Case cases[] = {{"mono16", 1, 22050, false}, {"stereo16", 2, 44100, false}, {"mono8", 1, 11025, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A ramp with a sign change; 8-bit files keep only the high byte.
        std::vector<int16_t> samples;
        // Mono runs from -30000 to 29800. Stereo has 600 values, so the last product, 89800, wraps
        // to 24264 in the cast; the wrapped value is both written and expected.
        for (int i = 0; i < 300 * c.channels; ++i) samples.push_back(static_cast<int16_t>((i - 150) * 200));
        content.Write(std::string("sounds/") + c.name + ".wav", WavBytes(samples, c.channels, c.rate, c.eightBit));

        const std::shared_ptr<const AudioClip> clip = engine::LoadAudioClip(std::string("sounds/") + c.name + ".wav");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        // A frame is one sample for every channel, so the stereo case has 600 samples but still
        // 300 frames.
        EXPECT_EQ(clip->FrameCount(), 300u);
        EXPECT_DOUBLE_EQ(clip->Length(), 300.0 / c.rate);
        ASSERT_EQ(clip->Samples().size(), samples.size());
        // For 8 bits, -30000 >> 8 rounds down to -118, so -30208 is expected, give or take 2.
        // 16-bit samples must match exactly.
        for (size_t i = 0; i < samples.size(); ++i) {
            // 8-bit samples widen through SDL's float path, so they may land one step off.
            const int expected = c.eightBit ? (samples[i] >> 8) * 256 : samples[i];
            ASSERT_NEAR(clip->Samples()[i], expected, c.eightBit ? 2 : 0) << "sample " << i;
        }
        // The cache hands out the same clip for the same path.
        EXPECT_EQ(engine::LoadAudioClip(std::string("sounds/") + c.name + ".wav"), clip);
    }
}

// Each path is loaded twice under one capture, so a second failure that logged again would raise
// the count to 2. The 20 bytes kept of truncated.wav end just after the length field of its format
// chunk.
TEST_F(AudioContentTest, MissingAndBrokenFilesLogOnceAndGiveNone) {
    content.Write("sounds/junk.wav", "this is not a sound");
    content.Write("sounds/empty.wav", "");
    // A RIFF header cut off before its format chunk.
    content.Write("sounds/truncated.wav", WavBytes({1, 2, 3, 4}, 1, 22050).substr(0, 20));
    // The extension and the first four bytes fit an Ogg file; the filler after them does not.
    content.Write("sounds/fake.ogg", std::string("OggS") + std::string(200, '\x01'));
    for (const char* path :
         {"sounds/missing.wav", "sounds/junk.wav", "sounds/empty.wav", "sounds/truncated.wav", "sounds/fake.ogg"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(engine::LoadAudioClip(path), nullptr);
        EXPECT_EQ(engine::LoadAudioClip(path), nullptr);
        EXPECT_EQ(log.Count(path), 1);
        // The total rules out extra lines that do not name the path.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

// Found by the audio_clip fuzz target: a 156-byte WAV whose data chunk claims 3 GB, which the
// decoder asked for in one allocation.
TEST(AudioClipFile, AChunkLongerThanTheFileIsRefusedBeforeDecoding) {
    const engine::AudioClipLoad load =
        engine::LoadAudioClipFile(std::string(RAGTAG_AUDIO_FIXTURES) + "/data-chunk-past-end.wav");
    EXPECT_EQ(load.clip, nullptr);
    EXPECT_NE(load.error.find("\"data\" chunk claims 3204448384 bytes, past the end of the 156-byte file"),
              std::string::npos)
        << load.error;
    // The same layout with its true length still decodes.
    std::string wav = WavBytes({1, 2, 3, 4}, 1, 22050);
    TempFolder folder;
    EXPECT_NE(engine::LoadAudioClipFile(folder.Write("ok.wav", wav)).clip, nullptr);
    wav[40] = '\x7f';  // the data chunk's length, now past the end
    EXPECT_EQ(engine::LoadAudioClipFile(folder.Write("long.wav", wav)).clip, nullptr);
}

TEST(AudioClipFile, AnEmptyDataChunkIsNoClip) {
    TempFolder folder;
    const engine::AudioClipLoad load = engine::LoadAudioClipFile(folder.Write("empty.wav", WavBytes({}, 2, 11025)));
    EXPECT_EQ(load.clip, nullptr);
    EXPECT_NE(load.error.find("holds no samples"), std::string::npos) << load.error;
}

TEST_F(AudioContentTest, TemplateFieldsSetTheSourceAndAMissingClipLeavesNone) {
    content.Write("sounds/beep.wav", WavBytes(std::vector<int16_t>(2205, 1000), 1, 22050));
    content.Write("templates/Speaker.json", R"({
      "root": {"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.5, "loop": true, "group": "BGM",
         "playOnStart": true}]}
    })");
    content.Write("templates/Mute.json", R"({
      "root": {"name": "Mute", "components": [{"type": "AudioSource", "clip": "sounds/nothing-here.wav"}]}
    })");

    // Loads a template by name, builds it into the world and returns the AudioSource on its root,
    // or null on failure. It uses EXPECT because a failed ASSERT does a bare return, which a
    // lambda returning a pointer cannot have; the callers assert on the result.
    auto build = [&](const char* path) -> AudioSource* {
        engine::TemplateLoad load = world->GetResources().TryLoad(path);
        EXPECT_NE(load.value, nullptr) << load.error;
        if (!load.value) return nullptr;
        std::string error;
        engine::Entity* root = engine::BuildTemplate(*world, *load.value, nullptr, error);
        EXPECT_NE(root, nullptr) << error;
        return root ? root->GetComponent<AudioSource>() : nullptr;
    };

    AudioSource* speaker = build("Speaker");
    ASSERT_NE(speaker, nullptr);
    ASSERT_NE(speaker->clip, nullptr);
    EXPECT_EQ(speaker->clip->FrameCount(), 2205u);
    EXPECT_FLOAT_EQ(speaker->volume, 0.5f);
    EXPECT_TRUE(speaker->loop);
    EXPECT_EQ(speaker->group, "BGM");
    EXPECT_TRUE(speaker->playOnStart);
    // Nothing here calls Play: playOnStart has to start the clip within this frame.
    world->RunFrame(0.02f);
    EXPECT_TRUE(speaker->IsPlayingClip(speaker->clip.get()));

    // Capturing starts before the build because the missing clip is reported while the template is
    // built. The component itself is still created, only without a clip.
    LogCapture log;
    AudioSource* mute = build("Mute");
    ASSERT_NE(mute, nullptr);
    EXPECT_EQ(mute->clip, nullptr);
    EXPECT_EQ(log.Count("sounds/nothing-here.wav"), 1);
    mute->Play();
    EXPECT_FALSE(mute->IsPlaying());
}
