// The sound names the code plays against the audio manager's catalogue in content, loaded as
// the game loads it: each constant names an entry whose clip loads.

#include "game/presentation/SoundNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string_view>

#include "engine/scene/World.h"
#include "game/presentation/AudioManager.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace {

TEST(SoundNamesTest, EverySoundTheCodePlaysIsInTheCatalogue) {
    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world = testing_support::HeadlessGame(RAGTAG_TEST_CONTENT_DIR, data.Path());
    game::AudioManager* audio = game::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_FALSE(audio->ListAudioData().empty()) << "the catalogue did not load";

    std::set<std::string_view> names;
    for (const game::SoundName& name : game::sound::ALL) {
        EXPECT_TRUE(names.insert(name.Text()).second) << name.Text() << " declared twice";
        const game::AudioData* entry = audio->Find(name.Text());
        ASSERT_NE(entry, nullptr) << "no sound \"" << name.Text() << "\" in Managers/AudioManager";
        EXPECT_NE(entry->SoundClip, nullptr) << name.Text() << ": its clip did not load";
    }
    EXPECT_EQ(audio->Find(game::sound::BGM.Text())->SoundTypeEnum, game::SoundType::BGM);
    EXPECT_EQ(audio->Find(game::sound::CLICK.Text())->SoundTypeEnum, game::SoundType::SFX);
}

}  // namespace
