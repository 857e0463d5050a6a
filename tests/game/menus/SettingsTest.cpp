// The main menu's settings on the real content, headless: the sound switches reach the mixer
// (and silence their own confirmation), the quality buttons reach the renderer and tint the
// one in use, a language change redraws every label of the panel at once and is stored at
// once, the other settings are stored only when the player leaves the panel, and the stored
// quality and mutes are in force from the first frame whatever scene the game starts on.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "game/core/Database.h"
#include "game/menus/StartMenu.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/LocalizedText.h"
#include "support/TempContent.h"

namespace {

using game::Database;
using game::StartMenu;

constexpr float FRAME = 1.0f / 60.0f;

struct StoredInt {
    const char* key;
    int value;
};

class SettingsTest : public ::testing::Test {
protected:
    // A run of the game on the test's data folder, started as the executable starts it (the
    // start-up scene unless `scene` names another), with `stored` in the preference file first.
    void Launch(const std::string& scene = "", std::vector<StoredInt> stored = {}, std::optional<int> quality = {},
                std::optional<int> level = {}) {
        world.reset();
        app::CommandLine cl;
        cl.headless = true;
        cl.contentDir = RAGTAG_TEST_CONTENT_DIR;
        cl.dataDir = data.Path();
        cl.scene = scene;
        cl.quality = quality;
        cl.level = level;
        world = app::MakeGameWorld(cl);
        for (const StoredInt& s : stored) world->Prefs().SetInt(s.key, s.value);
        ASSERT_TRUE(app::LoadStartScene(cl, *world));
        Run(5);
    }

    // The main menu opened directly, its opening run.
    void OpenMenu(std::vector<StoredInt> stored = {}) {
        Launch("mainmenu", std::move(stored));
        menu = world->FindActive<StartMenu>();
        ASSERT_NE(menu, nullptr);
        Run(60);
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world->RunFrame(FRAME);
    }

    Database& db() const { return *Database::Instance(); }
    game::AudioManager& audio() const { return *game::AudioManager::Instance(); }
    float Level(const char* parameter) const {
        return *engine::AddAudioSystem(*world, true).Mixer().GetParameter(parameter);
    }
    int Quality() const { return engine::render::RenderSettingsOf(*world).Quality(); }
    int Played(const std::string& sound) const {
        const auto& counts = engine::AddAudioSystem(*world, true).StartCounts();
        auto it = counts.find("sounds/" + sound + ".wav");
        return it == counts.end() ? 0 : it->second;
    }
    // What the effects source sends out now: 0 while the effects are off.
    float EffectsOutput() const { return engine::AddAudioSystem(*world, true).OutputLevel(*audio().AudioSourceSFX()); }
    engine::Entity& Find(const std::string& path) const {
        engine::Entity* e = world->FindEntity(path);
        EXPECT_NE(e, nullptr) << path;
        return *e;
    }
    // Every enabled language-following label of the settings panel that has all three texts.
    std::vector<game::LocalizedText*> PanelLabels() const {
        std::vector<game::LocalizedText*> out;
        const engine::Entity* panel = menu->SettingsPanel.Get();
        for (game::LocalizedText* label : world->FindAllActive<game::LocalizedText>()) {
            if (label->stringText.size() != game::LANGUAGE_COUNT) continue;
            for (const engine::Entity* e = &label->GetEntity(); e; e = e->Parent())
                if (e == panel) out.push_back(label);
        }
        return out;
    }

    testing_support::TempFolder data;
    std::unique_ptr<engine::World> world;
    StartMenu* menu = nullptr;
};

TEST_F(SettingsTest, MusicOffAndOnAgainReturnsToFullLevelAndHidesTheMark) {
    OpenMenu();
    ASSERT_NE(menu->checkedBGM.Get(), nullptr);
    engine::Entity& mark = *menu->checkedBGM;
    EXPECT_EQ(mark.Parent()->Name(), "Music");
    EXPECT_FALSE(mark.IsActiveInTree());
    EXPECT_FLOAT_EQ(Level("BGMVol"), 0.0f);

    menu->MuteBGM();
    EXPECT_FALSE(audio().IsBGMOn());
    EXPECT_FLOAT_EQ(Level("BGMVol"), -80.0f);
    EXPECT_TRUE(mark.IsActiveInTree());
    EXPECT_EQ(db().IsBGMMuted, 1);
    EXPECT_FLOAT_EQ(Level("SFXVol"), 0.0f) << "the music switch touched the effects";

    menu->MuteBGM();
    EXPECT_TRUE(audio().IsBGMOn());
    EXPECT_FLOAT_EQ(Level("BGMVol"), 0.0f);
    EXPECT_FALSE(mark.IsActiveInTree());
    EXPECT_EQ(db().IsBGMMuted, 0);
    // Held in Database until the player leaves the panel.
    EXPECT_FALSE(world->Prefs().Contains("IsBGMMuted"));
}

TEST_F(SettingsTest, TheEffectsSwitchIsHeardOnlyWhenItTurnsTheEffectsOn) {
    OpenMenu();
    ASSERT_NE(menu->checkedSFX.Get(), nullptr);
    engine::Entity& mark = *menu->checkedSFX;
    EXPECT_EQ(mark.Parent()->Name(), "Sound");
    const int before = Played("spawn");

    menu->MuteSFX();  // off: its confirmation plays through the level just set
    EXPECT_EQ(Played("spawn"), before + 1);
    EXPECT_EQ(EffectsOutput(), 0.0f);
    EXPECT_FLOAT_EQ(Level("SFXVol"), -80.0f);
    EXPECT_TRUE(mark.IsActiveInTree());
    EXPECT_EQ(db().IsSFXMuted, 1);
    EXPECT_FLOAT_EQ(Level("BGMVol"), 0.0f) << "the effects switch touched the music";

    menu->MuteSFX();  // on again: heard
    EXPECT_EQ(Played("spawn"), before + 2);
    EXPECT_GT(EffectsOutput(), 0.5f);
    EXPECT_FALSE(mark.IsActiveInTree());
    EXPECT_EQ(db().IsSFXMuted, 0);
}

TEST_F(SettingsTest, AQualityButtonReachesTheRendererAndIsTheOnlyOneTinted) {
    OpenMenu({{"GraphicsQuality", 2}});
    const glm::vec4 grey{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
    const glm::vec4 white{1.0f};
    const engine::ui::UiImage* images[3] = {menu->potatoImg.Get(), menu->mediumImg.Get(), menu->highImg.Get()};
    for (const engine::ui::UiImage* image : images) ASSERT_NE(image, nullptr);
    const auto expectTinted = [&](int inUse) {
        for (int i = 0; i < 3; ++i) EXPECT_EQ(images[i]->color, i == inUse ? grey : white) << "button " << i;
    };
    // As stored, before any press.
    EXPECT_EQ(Quality(), 2);
    expectTinted(2);

    for (int x : {1, 0, 2, 1}) {
        SCOPED_TRACE("ChangeQuality(" + std::to_string(x) + ")");
        const int before = Played("spawn");
        menu->ChangeQuality(x);
        EXPECT_EQ(Quality(), x);  // at once, before the next frame is drawn
        expectTinted(x);
        EXPECT_EQ(db().GraphicsQuality, x);
        EXPECT_EQ(Played("spawn"), before + 1);
        Run(2);
        EXPECT_EQ(Quality(), x) << "the menu's frames changed the quality back";
    }
    // Another number is taken into Database but selects nothing.
    menu->ChangeQuality(7);
    EXPECT_EQ(Quality(), 1);
    expectTinted(1);
    EXPECT_EQ(db().GraphicsQuality, 7);
}

TEST_F(SettingsTest, IndonesianRedrawsEveryLabelAtOnceAndSurvivesARestartWithoutLeavingThePanel) {
    OpenMenu();
    menu->GoToSettings();
    Run(40);
    const std::vector<game::LocalizedText*> labels = PanelLabels();
    ASSERT_GE(labels.size(), 10u) << "the settings panel's labels";
    for (const game::LocalizedText* label : labels) ASSERT_EQ(label->text, label->stringText[0]);
    EXPECT_EQ(Find("Canvas/Settings/Title").GetComponent<game::LocalizedText>()->text, "设置");

    // The unit encyclopaedia's composed words (the first classic unit's, as the menu opens).
    ASSERT_NE(menu->targetText.Get(), nullptr);
    const std::string targetWord = menu->targetText->text;
    ASSERT_FALSE(targetWord.empty());

    menu->ChangeLanguage(1);
    // No frame in between: every label has its Indonesian text already, the unit panel too.
    EXPECT_NE(menu->targetText->text, targetWord);
    for (const game::LocalizedText* label : labels)
        EXPECT_EQ(label->text, label->stringText[1]) << label->GetEntity().Name();
    EXPECT_EQ(Find("Canvas/Settings/Title").GetComponent<game::LocalizedText>()->text, "Pengaturan");
    EXPECT_EQ(menu->indoBtn->color, menu->languageOnColor);
    EXPECT_EQ(menu->engBtn->color, menu->languageOffColor);
    EXPECT_NE(menu->languageOnColor, menu->languageOffColor);
    // A mark hidden during the change speaks the new language once shown.
    menu->MuteBGM();
    EXPECT_EQ(Find("Canvas/Settings/Sounds/Music/Off/Text").GetComponent<game::LocalizedText>()->text, "Mati");
    EXPECT_EQ(world->Prefs().GetInt("ChangeLanguage"), 1);

    // Quit from the open panel, start again.
    OpenMenu();
    EXPECT_EQ(db().currentLanguage, game::Language::Indonesia);
    for (const game::LocalizedText* label : PanelLabels())
        EXPECT_EQ(label->text, label->stringText[1]) << label->GetEntity().Name();
    EXPECT_EQ(menu->indoBtn->color, menu->languageOnColor);
    EXPECT_EQ(menu->engBtn->color, menu->languageOffColor);

    // The third button: English, every label and the encyclopaedia's words with it.
    const std::string indonesianWord = menu->targetText->text;
    menu->ChangeLanguage(2);
    EXPECT_EQ(db().currentLanguage, game::Language::English);
    EXPECT_NE(menu->targetText->text, indonesianWord);
    for (const game::LocalizedText* label : PanelLabels())
        EXPECT_EQ(label->text, label->stringText[2]) << label->GetEntity().Name();
    EXPECT_EQ(Find("Canvas/Settings/Title").GetComponent<game::LocalizedText>()->text, "Settings");
    ASSERT_NE(menu->englishBtn.Get(), nullptr);
    EXPECT_EQ(menu->englishBtn->color, menu->languageOnColor);
    EXPECT_EQ(menu->indoBtn->color, menu->languageOffColor);
    EXPECT_EQ(menu->engBtn->color, menu->languageOffColor);
    EXPECT_EQ(world->Prefs().GetInt("ChangeLanguage"), 2);

    menu->ChangeLanguage(0);
    EXPECT_EQ(Find("Canvas/Settings/Title").GetComponent<game::LocalizedText>()->text, "设置");
    EXPECT_EQ(menu->engBtn->color, menu->languageOnColor);
    EXPECT_EQ(menu->indoBtn->color, menu->languageOffColor);
    EXPECT_EQ(menu->englishBtn->color, menu->languageOffColor);
}

TEST_F(SettingsTest, QualityMutesAndSensitivityAreRememberedOnlyWhenThePanelIsLeft) {
    for (const bool leaveThroughBack : {false, true}) {
        SCOPED_TRACE(leaveThroughBack ? "left through the back button" : "quit from the panel");
        OpenMenu({{"GraphicsQuality", 2}, {"IsBGMMuted", 0}, {"IsSFXMuted", 0}});
        menu->GoToSettings();
        Run(40);
        menu->ChangeQuality(0);
        menu->MuteBGM();
        menu->MuteSFX();
        engine::ui::UiSlider* slider = menu->sensitivitySlider.Get();
        ASSERT_NE(slider, nullptr);
        slider->SetValue(0.9f);  // as a drag would
        EXPECT_FLOAT_EQ(db().sensitivity, 0.9f);
        if (leaveThroughBack) menu->GoToButtonsSettings();

        OpenMenu();
        if (leaveThroughBack) {
            EXPECT_EQ(db().GraphicsQuality, 0);
            EXPECT_EQ(Quality(), 0);
            EXPECT_EQ(db().IsBGMMuted, 1);
            EXPECT_EQ(db().IsSFXMuted, 1);
            EXPECT_FLOAT_EQ(Level("BGMVol"), -80.0f);
            EXPECT_FLOAT_EQ(db().sensitivity, 0.9f);
            EXPECT_FLOAT_EQ(menu->sensitivitySlider->value, 0.9f);
        } else {
            EXPECT_EQ(db().GraphicsQuality, 2);
            EXPECT_EQ(Quality(), 2);
            EXPECT_EQ(db().IsBGMMuted, 0);
            EXPECT_EQ(db().IsSFXMuted, 0);
            EXPECT_FLOAT_EQ(Level("BGMVol"), 0.0f);
            EXPECT_FLOAT_EQ(db().sensitivity, 0.5f);
        }
        // Start the next case from an empty store.
        world.reset();
        std::filesystem::remove(data.Path() / "prefs.json");
    }
}

TEST_F(SettingsTest, TheSliderShowsTheStoredSensitivityWithoutReportingIt) {
    // Outside the slider's range: read as the first run's 0.5, which the slider shows.
    data.Write("prefs.json", R"({"version": 1, "values": {"Sensitivity": {"float": 1.7}}})");
    OpenMenu();
    EXPECT_FLOAT_EQ(menu->sensitivitySlider->value, 0.5f);
    EXPECT_FLOAT_EQ(db().sensitivity, 0.5f);
    EXPECT_FLOAT_EQ(world->Prefs().GetFloat("Sensitivity"), 1.7f) << "showing it stores nothing";

    menu->sensitivitySlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(db().sensitivity, 0.25f);
}

struct StartCase {
    const char* name;
    const char* scene;  // "" : the start-up splash
    std::optional<int> commandLineQuality;
    int storedQuality;
    int expectedQuality;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class StoredSettingsAtStart : public SettingsTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StoredSettingsAtStart, ReachTheRendererAndTheMixerOnTheFirstFrames) {
    const StartCase& c = GetParam();
    Launch(c.scene, {{"GraphicsQuality", c.storedQuality}, {"IsBGMMuted", 1}, {"IsSFXMuted", 1}}, c.commandLineQuality,
           std::string(c.scene).empty() ? std::nullopt : std::optional<int>(1));
    // Still on the scene the game started on (the splash lasts longer than these frames).
    EXPECT_EQ(world->LoadedScene().Name(), std::string(c.scene).empty() ? "startup" : c.scene);
    EXPECT_EQ(Quality(), c.expectedQuality);
    EXPECT_FALSE(audio().IsBGMOn());
    EXPECT_FALSE(audio().IsSFXOn());
    EXPECT_FLOAT_EQ(Level("BGMVol"), -80.0f);
    EXPECT_FLOAT_EQ(Level("SFXVol"), -80.0f);
    // A quality of the command line is for this run only.
    EXPECT_EQ(world->Prefs().GetInt("GraphicsQuality"), c.storedQuality);
}

INSTANTIATE_TEST_SUITE_P(Scenes, StoredSettingsAtStart,
                         ::testing::Values(StartCase{"Splash", "", std::nullopt, 2, 2},
                                           StartCase{"Battle", "arena1", std::nullopt, 1, 1},
                                           StartCase{"SplashWithCommandLineQuality", "", 1, 2, 1},
                                           StartCase{"BattleWithCommandLineQuality", "arena1", 0, 2, 0},
                                           // Not a quality the renderer has: nothing is selected (not the nearest one).
                                           StartCase{"UnknownStoredQuality", "", std::nullopt, 7, 0}),
                         [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

}  // namespace
