#include "game/core/Database.h"

#include <array>

namespace game {

namespace {
struct SecretUnitKey {
    const char* key;
    bool Database::*flag;
};

// Secret units by their index 1-5, in the order their keys are read.
constexpr std::array<SecretUnitKey, 5> SECRET_UNITS{{
    {"Bocil", &Database::HasBocil},
    {"Cowboy", &Database::HasCowboy},
    {"Louver", &Database::HasLouver},
    {"Bomby", &Database::HasBomby},
    {"Bakso", &Database::HasTukangBakso},
}};
}  // namespace

void Database::OnCreate() {
    engine::PrefStore& prefs = GetWorld().Prefs();

    continueLevel = 0;
    unlockedLevels = 0;
    counterAds = 0;
    cheatCounter = 0;
    highScore = 0;
    IsSandbox = false;
    IsEndless = false;
    IsInitialize = false;
    if (prefs.Contains("CURRENTLEVEL")) continueLevel = prefs.GetInt("CURRENTLEVEL");
    if (prefs.Contains("LASTLEVEL")) unlockedLevels = prefs.GetInt("LASTLEVEL");
    if (prefs.Contains("CHEAT")) cheatCounter = prefs.GetInt("CHEAT");
    if (prefs.Contains("HIGHSCORE")) highScore = prefs.GetInt("HIGHSCORE");

    IsSFXMuted = 0;
    GraphicsQuality = 0;
    IsBGMMuted = 0;
    if (prefs.Contains("IsBGMMuted")) IsBGMMuted = prefs.GetInt("IsBGMMuted");
    if (prefs.Contains("IsSFXMuted")) IsSFXMuted = prefs.GetInt("IsSFXMuted");
    if (prefs.Contains("GraphicsQuality")) GraphicsQuality = prefs.GetInt("GraphicsQuality");

    // The stored language is taken as it is; texts test only whether it is 0.
    currentLanguage = Language::Chinese;
    if (prefs.Contains("ChangeLanguage")) currentLanguage = static_cast<Language>(prefs.GetInt("ChangeLanguage"));

    sensitivity = 0.5f;
    if (prefs.Contains("Sensitivity")) sensitivity = prefs.GetFloat("Sensitivity", 0.5f);

    for (const SecretUnitKey& unit : SECRET_UNITS) {
        this->*unit.flag = false;
        if (prefs.Contains(unit.key))
            this->*unit.flag = prefs.GetInt(unit.key) == 1;
        else
            prefs.SetInt(unit.key, 0);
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
    GetWorld().Prefs().SetInt("CURRENTLEVEL", level);
}

void Database::SetUnlockedLevels(int level) {
    unlockedLevels = level;
    GetWorld().Prefs().SetInt("LASTLEVEL", level);
}

void Database::SetHighScore(int rounds) {
    highScore = rounds;
    GetWorld().Prefs().SetInt("HIGHSCORE", rounds);
}

void Database::ChangeLanguage(int x) {
    currentLanguage = static_cast<Language>(x);
    GetWorld().Prefs().SetInt("ChangeLanguage", x);
    if (changeLanguage.HasSubscribers()) changeLanguage.Raise();
}

bool Database::ShouldShowAd() const { return counterAds <= COUNTER_ADS_MAX; }

bool Database::HasSecretUnit(int idx) const {
    if (idx < 1 || idx > static_cast<int>(SECRET_UNITS.size())) return false;
    return this->*SECRET_UNITS[static_cast<size_t>(idx - 1)].flag;
}

void Database::UnlockUnit(int idx) {
    if (idx < 1 || idx > static_cast<int>(SECRET_UNITS.size())) return;
    const SecretUnitKey& unit = SECRET_UNITS[static_cast<size_t>(idx - 1)];
    this->*unit.flag = true;
    GetWorld().Prefs().SetInt(unit.key, 1);
}

}  // namespace game
