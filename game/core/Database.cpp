#include "game/core/Database.h"

#include <array>

namespace game {

namespace {
// The secret units' flags by their index 1-5, in the order of SECRET_UNIT_KEYS.
constexpr std::array<bool Database::*, 5> SECRET_UNIT_FLAGS{
    &Database::HasBocil, &Database::HasCowboy, &Database::HasLouver, &Database::HasBomby, &Database::HasTukangBakso,
};
static_assert(SECRET_UNIT_FLAGS.size() == Database::SECRET_UNIT_KEYS.size());
}  // namespace

std::optional<int> Database::ReadStored(const engine::PrefStore& prefs, PrefKey<int> key, int otherKind) {
    if (!prefs.Contains(key.name)) return std::nullopt;
    return prefs.GetInt(key.name, otherKind);
}

std::optional<float> Database::ReadStored(const engine::PrefStore& prefs, PrefKey<float> key, float otherKind) {
    if (!prefs.Contains(key.name)) return std::nullopt;
    return prefs.GetFloat(key.name, otherKind);
}

void Database::Store(PrefKey<int> key, int value) { GetWorld().Prefs().SetInt(key.name, value); }

void Database::Store(PrefKey<float> key, float value) { GetWorld().Prefs().SetFloat(key.name, value); }

void Database::OnCreate() {
    const engine::PrefStore& prefs = GetWorld().Prefs();

    counterAds = 0;
    IsSandbox = false;
    IsEndless = false;
    IsInitialize = false;
    continueLevel = ReadStored(prefs, CURRENT_LEVEL).value_or(0);
    unlockedLevels = ReadStored(prefs, LAST_LEVEL).value_or(0);
    cheatCounter = ReadStored(prefs, CHEAT).value_or(0);
    highScore = ReadStored(prefs, HIGH_SCORE).value_or(0);

    IsBGMMuted = ReadStored(prefs, BGM_MUTED).value_or(0);
    IsSFXMuted = ReadStored(prefs, SFX_MUTED).value_or(0);
    GraphicsQuality = ReadStored(prefs, GRAPHICS_QUALITY).value_or(0);

    // The stored language is taken as it is; texts read it through TextIndex (an unknown value
    // reads as Indonesian). With none stored, the executable may set a first-run language.
    currentLanguage = static_cast<Language>(ReadStored(prefs, LANGUAGE).value_or(static_cast<int>(Language::Chinese)));

    sensitivity = ReadStored(prefs, SENSITIVITY, 0.5f).value_or(0.5f);

    for (size_t i = 0; i < SECRET_UNIT_KEYS.size(); ++i) {
        const std::optional<int> stored = ReadStored(prefs, SECRET_UNIT_KEYS[i]);
        this->*SECRET_UNIT_FLAGS[i] = stored == 1;
        if (!stored) Store(SECRET_UNIT_KEYS[i], 0);
    }

    currentRound = 0;
    currentSceneIndex = 0;
}

void Database::ChangeScene(int x) {
    currentSceneIndex = x;
    GetWorld().LoadScene(x + 1);
}

void Database::SetContinueLevel(int level) {
    continueLevel = level;
    Store(CURRENT_LEVEL, level);
}

void Database::SetUnlockedLevels(int level) {
    unlockedLevels = level;
    Store(LAST_LEVEL, level);
}

void Database::SetHighScore(int rounds) {
    highScore = rounds;
    Store(HIGH_SCORE, rounds);
}

void Database::StoreSettings() {
    Store(BGM_MUTED, IsBGMMuted);
    Store(SFX_MUTED, IsSFXMuted);
    Store(GRAPHICS_QUALITY, GraphicsQuality);
    Store(SENSITIVITY, sensitivity);
}

void Database::ChangeLanguage(int x) {
    currentLanguage = static_cast<Language>(x);
    Store(LANGUAGE, x);
    if (changeLanguage.HasSubscribers()) changeLanguage.Raise();
}

bool Database::ShouldShowAd() const { return counterAds <= COUNTER_ADS_MAX; }

bool Database::HasSecretUnit(int idx) const {
    if (idx < 1 || idx > static_cast<int>(SECRET_UNIT_FLAGS.size())) return false;
    return this->*SECRET_UNIT_FLAGS[static_cast<size_t>(idx - 1)];
}

void Database::UnlockUnit(int idx) {
    if (idx < 1 || idx > static_cast<int>(SECRET_UNIT_FLAGS.size())) return;
    const size_t i = static_cast<size_t>(idx - 1);
    this->*SECRET_UNIT_FLAGS[i] = true;
    Store(SECRET_UNIT_KEYS[i], 1);
}

}  // namespace game
