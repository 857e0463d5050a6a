#include "game/core/Database.h"

#include <algorithm>
#include <array>
#include <limits>
#include <sstream>
#include <string>

#include "engine/scene/Log.h"
#include "game/core/Campaign.h"

namespace game {

namespace {
// The secret units' flags by their index 1-5, in the order of SECRET_UNIT_KEYS.
constexpr std::array<bool Database::*, 5> SECRET_UNIT_FLAGS{
    &Database::HasBocil, &Database::HasCowboy, &Database::HasLouver, &Database::HasBomby, &Database::HasTukangBakso,
};
static_assert(SECRET_UNIT_FLAGS.size() == Database::SECRET_UNIT_KEYS.size());

// Reads `key` and brings it into its range; a value outside is logged once and replaced.
template <class T>
T InRange(std::optional<T> stored, PrefKey<T> key, const StoredRange<T>& range) {
    if (!stored) return range.fallback;
    if (range.Holds(*stored)) return *stored;
    std::ostringstream line;
    line << "prefs: stored \"" << key.name << "\" " << *stored << " is outside " << range.lowest << " to "
         << range.highest << "; read as " << range.fallback;
    engine::Log::Warning(line.str());
    return range.fallback;
}
}  // namespace

std::optional<int> Database::ReadStored(const engine::PrefStore& prefs, PrefKey<int> key, int otherKind) {
    if (!prefs.Contains(key.name)) return std::nullopt;
    return prefs.GetInt(key.name, otherKind);
}

std::optional<float> Database::ReadStored(const engine::PrefStore& prefs, PrefKey<float> key, float otherKind) {
    if (!prefs.Contains(key.name)) return std::nullopt;
    return prefs.GetFloat(key.name, otherKind);
}

StoredRange<int> Database::RangeOf(PrefKey<int> key) {
    if (key == CURRENT_LEVEL || key == LAST_LEVEL) {
        const int levels = Campaign::Current().LevelCount();
        // The level played next names a level of the campaign: the final screen's level count
        // (stored when the game is left on it) means the campaign starts over, as dismissing
        // that screen would have stored. Unlocked may reach the count: every level then is.
        if (key == CURRENT_LEVEL) return {0, std::max(0, levels - 1), 0};
        return {0, std::max(0, levels), 0};
    }
    if (key == CHEAT || key == HIGH_SCORE) return {0, MAX_STORED_COUNT, 0};
    if (key == BGM_MUTED || key == SFX_MUTED) return {0, 1, 0};
    if (key == GRAPHICS_QUALITY) return {0, HIGHEST_QUALITY, 0};
    constexpr int lowest = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();
    if (key == LANGUAGE) return {lowest, highest, static_cast<int>(Language::Chinese)};
    return {lowest, highest, 0};
}

StoredRange<float> Database::RangeOf(PrefKey<float> key) {
    // The settings slider's range; the battle turns it into a turn rate, so a huge value
    // would turn the cameras by infinities.
    if (key == SENSITIVITY) return {0.0f, 1.0f, 0.5f};
    return {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0.0f};
}

int Database::ReadInRange(const engine::PrefStore& prefs, PrefKey<int> key) {
    const StoredRange<int> range = RangeOf(key);
    return InRange(ReadStored(prefs, key, range.fallback), key, range);
}

float Database::ReadInRange(const engine::PrefStore& prefs, PrefKey<float> key) {
    const StoredRange<float> range = RangeOf(key);
    return InRange(ReadStored(prefs, key, range.fallback), key, range);
}

void Database::Store(PrefKey<int> key, int value) { GetWorld().Prefs().SetInt(key.name, value); }

void Database::Store(PrefKey<float> key, float value) { GetWorld().Prefs().SetFloat(key.name, value); }

void Database::OnCreate() {
    const engine::PrefStore& prefs = GetWorld().Prefs();

    counterAds = 0;
    IsSandbox = false;
    IsEndless = false;
    IsInitialize = false;
    // Every number is brought into its range here, so nothing after trusts the file.
    continueLevel = ReadInRange(prefs, CURRENT_LEVEL);
    unlockedLevels = ReadInRange(prefs, LAST_LEVEL);
    cheatCounter = ReadInRange(prefs, CHEAT);
    highScore = ReadInRange(prefs, HIGH_SCORE);

    IsBGMMuted = ReadInRange(prefs, BGM_MUTED);
    IsSFXMuted = ReadInRange(prefs, SFX_MUTED);
    GraphicsQuality = ReadInRange(prefs, GRAPHICS_QUALITY);

    // The stored language is taken as it is; texts read it through TextIndex (an unknown value
    // reads as Indonesian). With none stored, the executable may set a first-run language.
    currentLanguage = static_cast<Language>(ReadInRange(prefs, LANGUAGE));

    sensitivity = ReadInRange(prefs, SENSITIVITY);

    for (size_t i = 0; i < SECRET_UNIT_KEYS.size(); ++i) {
        const std::optional<int> stored = ReadStored(prefs, SECRET_UNIT_KEYS[i]);
        this->*SECRET_UNIT_FLAGS[i] = stored == 1;
        if (!stored) Store(SECRET_UNIT_KEYS[i], 0);
    }

    currentRound = 0;
    currentSceneIndex = 0;
}

void Database::ChangeScene(int x) {
    // Keeps the arena number, not the build index: ChangeScene(3) remembers 3 and loads index 4.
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

// The bound is inclusive: counts 0 to 3 give true, and 4 is the first to give false.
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
