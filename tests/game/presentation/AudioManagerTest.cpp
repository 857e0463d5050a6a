#include "game/presentation/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PresentationFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/presentation/AnimationClickDownAndUp.h"
#include "game/presentation/ButtonWithSound.h"

namespace {

using game::AudioData;
using game::AudioManager;
using game::AudioVolumeType;
using game::SoundType;

// The samples are all zero; only the length matters. 0.1 s at 8000 samples a second gives 800 of
// them.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, float seconds) {
    constexpr int RATE = 8000;
    return std::make_shared<engine::AudioClip>(name, std::vector<int16_t>(static_cast<size_t>(seconds * RATE)), 1,
                                               RATE);
}

AudioData Entry(const char* name, std::shared_ptr<const engine::AudioClip> clip, SoundType type) {
    AudioData data(std::move(clip), type);
    data.Name = name;
    return data;
}

class AudioManagerTest : public testing_support::PresentationTest {
protected:
    AudioManagerTest() {
        engine::AddAudioSystem(world, true);
        engine::Entity* root = world.CreateEntity("AudioManager");
        // Each source is a child of the manager's entity. Only the music source loops, so a track
        // keeps playing however long a test runs.
        auto source = [&](const char* name, bool loop) {
            auto* s = world.CreateEntity(name, root)->AddComponent<engine::AudioSource>();
            s->loop = loop;
            return s;
        };
        sfx = source("SFX", false);
        bgm = source("BGM", true);
        vo = source("VO", false);
        manager = root->AddComponent<AudioManager>();
        manager->_audioSourceSFX = sfx;
        manager->_audioSourceBGM = bgm;
        manager->_audioSourceVO = vo;
        // "click" appears twice with different types on purpose: the order decides which one a
        // lookup by name returns.
        manager->_listAudioData = {Entry("bgm", menuMusic, SoundType::BGM),
                                   Entry("battle", battleMusic, SoundType::BGM), Entry("click", click, SoundType::SFX),
                                   Entry("click", voice, SoundType::VoiceOver),
                                   Entry("hello", voice, SoundType::VoiceOver)};
    }

    // The result is dereferenced unchecked, so the mixer has to know "BGMVol".
    float BgmLevel() const { return *mixer().GetParameter("BGMVol"); }
    const engine::AudioMixer& mixer() const { return *manager->AudioMixer(); }

    // Default member initialisers run before the constructor body, although they stand below it
    // here. That is why the clips already exist when the entry list is filled.
    std::shared_ptr<const engine::AudioClip> menuMusic = Clip("menu", 30.0f);
    std::shared_ptr<const engine::AudioClip> battleMusic = Clip("battle", 30.0f);
    std::shared_ptr<const engine::AudioClip> click = Clip("click", 0.1f);
    std::shared_ptr<const engine::AudioClip> voice = Clip("voice", 2.0f);
    engine::AudioSource* sfx = nullptr;
    engine::AudioSource* bgm = nullptr;
    engine::AudioSource* vo = nullptr;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, TheSameMusicTwiceNeitherRestartsNorFades) {
    ASSERT_NE(manager->AudioMixer(), nullptr);
    manager->PlayAudio("bgm");
    RunSeconds(0.5f);
    // Taken after half a second. A restarted track would be only about 0.1 s in at the second
    // reading and so fall below this position.
    const double position = bgm->Position();
    manager->PlayAudio("bgm");
    RunSeconds(0.1f);
    EXPECT_TRUE(bgm->IsPlayingClip(menuMusic.get()));
    EXPECT_GT(bgm->Position(), position);
    EXPECT_FLOAT_EQ(BgmLevel(), 0.0f);
}

TEST_F(AudioManagerTest, MusicChangeFadesOutSwapsThenFadesBackIn) {
    // The level is -80 + 80 * volume, so 0.75 gives -20. A level other than 0 shows that the fade
    // returns to the set volume and not to full.
    manager->SetVolume(AudioVolumeType::BGM, 0.75f);  // -20 dB
    manager->PlayAudio("bgm");
    RunSeconds(0.1f);
    manager->PlayAudio("battle");
    // Measured from the change, the old track is still fading at 0.5 s, the new one is playing but
    // still quiet at 1.1 s, and the level is restored by 2.1 s.
    RunSeconds(0.5f);
    EXPECT_LT(BgmLevel(), -20.0f);  // fading out, old music still on
    EXPECT_GT(BgmLevel(), -80.0f);
    EXPECT_TRUE(bgm->IsPlayingClip(menuMusic.get()));
    RunSeconds(0.6f);
    EXPECT_TRUE(bgm->IsPlayingClip(battleMusic.get()));  // swapped at the bottom of the fade
    EXPECT_LT(BgmLevel(), -20.0f);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(BgmLevel(), -20.0f);
}

TEST_F(AudioManagerTest, MusicChangeWhileSwitchedOffStaysSilent) {
    manager->PlayAudio("bgm");
    RunSeconds(0.1f);
    manager->IsBGMOn(false);
    EXPECT_FLOAT_EQ(BgmLevel(), -80.0f);
    manager->PlayAudio("battle");
    // Long enough for the whole change of music, so a fade back in would have shown by now.
    RunSeconds(2.5f);
    EXPECT_TRUE(bgm->IsPlayingClip(battleMusic.get()));
    EXPECT_FLOAT_EQ(BgmLevel(), -80.0f);
    manager->IsBGMOn(true);
    EXPECT_FLOAT_EQ(BgmLevel(), 0.0f);
}

TEST_F(AudioManagerTest, MusicSwitchedOffDuringTheFadeOutEndsSilent) {
    manager->PlayAudio("bgm");
    RunSeconds(0.1f);
    manager->PlayAudio("battle");
    RunSeconds(0.5f);
    // The fade is already running here, so its second half must end at the switched-off level and
    // not at the one from before the change.
    manager->IsBGMOn(false);
    RunSeconds(2.0f);
    EXPECT_TRUE(bgm->IsPlayingClip(battleMusic.get()));
    EXPECT_FLOAT_EQ(BgmLevel(), -80.0f);
}

TEST_F(AudioManagerTest, VolumesAreLinearInDecibels) {
    struct Case {
        AudioVolumeType type;
        float volume;
        const char* parameter;
        float decibels;
    };
    // Volumes are limited to 0 to 1 first: 1.5 counts as 1 and gives 0 dB, -0.2 counts as 0 and
    // gives -80 dB. In between, 0.25 gives -80 + 20 = -60.
    const Case cases[] = {
        {AudioVolumeType::BGM, 1.5f, "BGMVol", 0.0f},         {AudioVolumeType::BGM, -0.2f, "BGMVol", -80.0f},
        {AudioVolumeType::SFX, 0.25f, "SFXVol", -60.0f},      {AudioVolumeType::Master, 0.5f, "MasterVol", -40.0f},
        {AudioVolumeType::Master, 0.0f, "MasterVol", -80.0f},
    };
    for (const Case& c : cases) {
        manager->SetVolume(c.type, c.volume);
        EXPECT_FLOAT_EQ(*mixer().GetParameter(c.parameter), c.decibels) << c.parameter << " " << c.volume;
    }
    // SFXVol still holds the -60 dB from the table above, which makes an unwanted change visible.
    manager->SetVolume(static_cast<AudioVolumeType>(7), 0.0f);  // unknown: nothing changes
    EXPECT_FLOAT_EQ(*mixer().GetParameter("SFXVol"), -60.0f);

    manager->IsSFXOn(false);
    EXPECT_FLOAT_EQ(*mixer().GetParameter("SFXVol"), -80.0f);
    manager->IsMasterOn(true);
    EXPECT_FLOAT_EQ(*mixer().GetParameter("MasterVol"), 0.0f);
    // There is no level left to read, so the call passes simply by returning.
    manager->_audioMixer = nullptr;  // no mixer: silently ignored
    manager->SetVolume(AudioVolumeType::SFX, 1.0f);
}

TEST_F(AudioManagerTest, NamesPickTheFirstEntryAndRouteByType) {
    manager->PlayAudio("click");  // the first "click" is an effect, the second a voice-over
    manager->PlayAudio("click");
    EXPECT_EQ(sfx->OneShotCount(), 2);  // one-shots overlap
    EXPECT_FALSE(vo->IsPlaying());
    manager->PlayAudio("nothing");
    manager->PlayAudio("hello");
    EXPECT_TRUE(vo->IsPlayingClip(voice.get()));
    manager->StopVoiceOver();
    EXPECT_FALSE(vo->IsPlaying());
    // The count stays at the 2 from the clicks above, so an entry without a clip starts no
    // one-shot.
    manager->PlayAudio(AudioData(nullptr, SoundType::SFX));  // no clip: nothing
    EXPECT_EQ(sfx->OneShotCount(), 2);
}

TEST_F(AudioManagerTest, AnUnknownNameLogsOnceAndPlaysNothing) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        manager->PlayAudio("clack");
        AudioManager::PlayAuthored("clack");
    }
    manager->PlayAudio(game::SoundName{"spwan"});
    manager->PlayAudio(game::sound::CLICK);  // known: plays, logs nothing
    EXPECT_EQ(sfx->OneShotCount(), 1);
    EXPECT_FALSE(vo->IsPlaying());
    EXPECT_FALSE(bgm->IsPlaying());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("\"clack\""), 1) << log.Lines()[0];
    EXPECT_EQ(log.Count("\"spwan\""), 1) << log.Lines()[1];
}

TEST_F(AudioManagerTest, ButtonPlaysOnlyOnPrimaryClicksAndAlwaysClicks) {
    engine::Entity* e = world.CreateEntity("Button");
    auto* button = e->AddComponent<game::ButtonWithSound>();
    auto* press = e->AddComponent<game::AnimationClickDownAndUp>();
    int clicks = 0;
    const engine::Subscription held = button->tapped.Subscribe([&] { ++clicks; });

    engine::ui::PointerEvent secondary;
    secondary.button = engine::ui::PointerButton::Secondary;
    button->AudioName = "click";
    button->OnTap(secondary);
    EXPECT_EQ(sfx->OneShotCount(), 0);

    button->OnTap(engine::ui::PointerEvent{});
    EXPECT_EQ(sfx->OneShotCount(), 1);
    EXPECT_EQ(clicks, 1);

    button->IsInteractableAndAnimated(false);  // no sound, no click, no press animation
    EXPECT_FALSE(button->IsInteractableAndAnimated());
    button->OnTap(engine::ui::PointerEvent{});
    EXPECT_EQ(sfx->OneShotCount(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(press->IsEnabled());
    button->IsInteractableAndAnimated(true);
    EXPECT_TRUE(press->IsEnabled());

    button->AudioName.clear();  // silent, still a click
    button->OnTap(engine::ui::PointerEvent{});
    EXPECT_EQ(sfx->OneShotCount(), 1);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
