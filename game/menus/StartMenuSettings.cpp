// The settings panel's handlers of the main menu: picture quality, music and effects switches,
// language and camera sensitivity. The values live in Database; the quality, mute and
// sensitivity values are stored when the player leaves the panel, the language at once.
#include <cstdio>
#include <string>

#include "engine/render/RenderSettings.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSlider.h"
#include "game/core/Database.h"
#include "game/menus/StartMenu.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/SoundNames.h"
#include "game/presentation/StoredSettings.h"

namespace game {

namespace {
const glm::vec4 WHITE{1.0f};

void Tint(const engine::Ref<engine::ui::UiImage>& image, const glm::vec4& colour) {
    if (image) image->color = colour;
}

void SetLook(const engine::Ref<engine::ui::UiImage>& image, const std::string& sprite, const glm::vec4& colour) {
    if (!image) return;
    image->sprite = sprite;
    image->color = colour;
}

void Show(const engine::Ref<engine::Entity>& mark, bool shown) {
    if (mark) mark->SetActivated(shown);
}

// Turns one sound switch over: the audio manager's flag (which sets the mixer level at once),
// the switch's "off" mark and Database's muted value; then the confirmation sound, through the
// levels just set, so switching the effects off is confirmed in silence.
void FlipSwitch(bool (AudioManager::*isOn)() const, void (AudioManager::*setOn)(bool),
                const engine::Ref<engine::Entity>& offMark, int Database::*muted) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const bool wasOn = (audio->*isOn)();
    (audio->*setOn)(!wasOn);
    Show(offMark, wasOn);
    if (Database* db = Database::Instance()) db->*muted = wasOn ? 1 : 0;
    audio->PlayAudio(sound::SPAWN);
}
}  // namespace

bool StartMenu::SelectQuality(int x) {
    const engine::Ref<engine::ui::UiImage>* inUse = nullptr;
    int quality = 0;
    switch (x) {
        case 0:
            inUse = &potatoImg;
            quality = potatoQuality;
            break;
        case 1:
            inUse = &mediumImg;
            quality = mediumQuality;
            break;
        case 2:
            inUse = &highImg;
            quality = highQuality;
            break;
        default:
            return false;
    }
    engine::render::RenderSettingsOf(GetWorld()).SetQuality(quality);
    for (const engine::Ref<engine::ui::UiImage>* image : {&potatoImg, &mediumImg, &highImg})
        Tint(*image, image == inUse ? disabledButtonColor : WHITE);
    return true;
}

void StartMenu::ShowLanguage(int x) {
    // The button of the language the texts show: a value that names none shows Indonesian.
    const size_t shown = TextIndex(static_cast<Language>(x));
    const auto look = [this, shown](const engine::Ref<engine::ui::UiImage>& button, Language language,
                                    const std::string& on, const std::string& off) {
        const bool selected = shown == TextIndex(language);
        SetLook(button, selected ? on : off, selected ? languageOnColor : languageOffColor);
    };
    look(engBtn, Language::Chinese, engOn, engOff);
    look(indoBtn, Language::Indonesia, indOn, indOff);
    look(englishBtn, Language::English, enOn, enOff);
}

void StartMenu::ChangeQuality(int x) {
    SelectQuality(x);
    if (Database* db = Database::Instance()) db->GraphicsQuality = x;
    AudioManager::PlayNamed(sound::SPAWN);
}

void StartMenu::MuteBGM() {
    FlipSwitch(&AudioManager::IsBGMOn, &AudioManager::IsBGMOn, checkedBGM, &Database::IsBGMMuted);
}

void StartMenu::MuteSFX() {
    FlipSwitch(&AudioManager::IsSFXOn, &AudioManager::IsSFXOn, checkedSFX, &Database::IsSFXMuted);
}

void StartMenu::ChangeLanguage(int x) {
    ShowLanguage(x);
    if (Database* db = Database::Instance()) db->ChangeLanguage(x);
    ChangeInformation(indexUnit);
}

void StartMenu::OnValueChanged(float val) {
    if (Database* db = Database::Instance()) db->sensitivity = val;
}

void StartMenu::ApplyStoredSettings() {
    ApplyStoredQualityAndMutes(GetWorld());
    const Database* db = Database::Instance();
    if (!db) return;
    Show(checkedSFX, db->IsSFXMuted == 1);
    Show(checkedBGM, db->IsBGMMuted == 1);
    SelectQuality(db->GraphicsQuality);
    ShowLanguage(static_cast<int>(db->currentLanguage));
    char line[160];
    std::snprintf(line, sizeof line,
                  "settings in force: quality %d, music %s, effects %s, language %s, sensitivity %.2f",
                  db->GraphicsQuality, db->IsBGMMuted == 1 ? "off" : "on", db->IsSFXMuted == 1 ? "off" : "on",
                  std::string(LanguageName(db->currentLanguage)).c_str(), db->sensitivity);
    engine::Log::Info(line);
    if (engine::ui::UiSlider* slider = sensitivitySlider.Get()) {
        slider->SetValue(db->sensitivity, false);
        // The slider lives in the menu's scene; the menu may be gone first when it unloads.
        KeepSubscription(slider->valueChanged.Subscribe([menu = engine::Ref<StartMenu>(this)](float value) {
            if (menu) menu->OnValueChanged(value);
        }));
    }
}

void StartMenu::StoreSettings() {
    if (Database* db = Database::Instance()) db->StoreSettings();
}

}  // namespace game
