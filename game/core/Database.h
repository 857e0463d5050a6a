#pragma once

#include <array>
#include <optional>

#include "engine/prefs/PrefStore.h"
#include "engine/scene/Event.h"
#include "game/core/Language.h"
#include "game/core/PrefKey.h"
#include "game/core/Singleton.h"

namespace game {

// Everything that must outlive a scene: campaign progress, the endless high score, settings,
// unlocked secret units, the language and the mode flags the main menu sets before loading a
// battle. Its creation step reads the preference store; it neither registers nor attaches
// itself, so it must be made by Ensure() (below the container) to survive scene loads.
// It owns the preference keys: every stored value is read and written through it.
class Database : public Singleton<Database> {
public:
    RAGTAG_COMPONENT(Database)

    static constexpr int COUNTER_ADS_MAX = 3;

    // The preference keys, spelt as stored files hold them.
    static constexpr PrefKey<int> CURRENT_LEVEL{"CURRENTLEVEL"};
    static constexpr PrefKey<int> LAST_LEVEL{"LASTLEVEL"};
    static constexpr PrefKey<int> CHEAT{"CHEAT"};
    static constexpr PrefKey<int> HIGH_SCORE{"HIGHSCORE"};
    static constexpr PrefKey<int> BGM_MUTED{"IsBGMMuted"};
    static constexpr PrefKey<int> SFX_MUTED{"IsSFXMuted"};
    static constexpr PrefKey<int> GRAPHICS_QUALITY{"GraphicsQuality"};
    static constexpr PrefKey<int> LANGUAGE{"ChangeLanguage"};
    static constexpr PrefKey<float> SENSITIVITY{"Sensitivity"};
    // The secret units' unlock flags (1 unlocked), unit 1 first.
    static constexpr std::array<PrefKey<int>, 5> SECRET_UNIT_KEYS{
        {{"Bocil"}, {"Cowboy"}, {"Louver"}, {"Bomby"}, {"Bakso"}}};

    // The most rounds won or money bonuses a stored count may hold: more than anyone plays, and
    // far enough from the int's end that the menus' "plus one" and a further win never overflow.
    static constexpr int MAX_STORED_COUNT = 1'000'000;
    // The highest graphics quality: 0 low, 1 medium, 2 high.
    static constexpr int HIGHEST_QUALITY = 2;

    // The value stored under `key` in `prefs`, as the file holds it: none when the key is not
    // stored, `otherKind` when it holds a value of another kind (an int where a float belongs).
    static std::optional<int> ReadStored(const engine::PrefStore& prefs, PrefKey<int> key, int otherKind = 0);
    static std::optional<float> ReadStored(const engine::PrefStore& prefs, PrefKey<float> key, float otherKind = 0.0f);
    // The values `key` is read with. The level keys follow the running campaign's level count
    // (Campaign::Current()); a key whose every value means something (the language, whose texts
    // test only for 0, and the secret-unit flags, which test for 1) spans the whole int.
    static StoredRange<int> RangeOf(PrefKey<int> key);
    static StoredRange<float> RangeOf(PrefKey<float> key);
    // What the game reads for `key`: the stored value inside its range; the range's fallback
    // when the key is missing, holds another kind or lies outside (that last logged once, naming
    // the key, the value and the range).
    static int ReadInRange(const engine::PrefStore& prefs, PrefKey<int> key);
    static float ReadInRange(const engine::PrefStore& prefs, PrefKey<float> key);

    int continueLevel = 0;           // zero-based campaign level played next ("CURRENTLEVEL")
    int unlockedLevels = 0;          // highest zero-based level the player may pick ("LASTLEVEL")
    int cheatCounter = 0;            // money bonuses taken; read from "CHEAT", never written back
    int highScore = 0;               // best endless result in rounds won ("HIGHSCORE")
    bool IsSandbox = false;          // the battle about to load (or running) is a sandbox battle
    bool IsEndless = false;          // ... an endless battle
    bool IsInitialize = false;       // the main menu's once-per-run start-up has run
    int IsBGMMuted = 0;              // 1: background music off ("IsBGMMuted")
    int IsSFXMuted = 0;              // 1: sound effects off ("IsSFXMuted")
    int GraphicsQuality = 0;         // 0 low, 1 medium, 2 high ("GraphicsQuality")
    int currentRound = 0;            // endless round carried from one arena scene into the next
    int currentSceneIndex = 0;       // the argument of the last ChangeScene
    float sensitivity = 0.5f;        // camera rotation sensitivity from the settings slider ("Sensitivity")
    bool HasBocil = false;           // secret unit 1 unlocked ("Bocil" = 1)
    bool HasCowboy = false;          // secret unit 2 ("Cowboy")
    bool HasLouver = false;          // secret unit 3 ("Louver")
    bool HasBomby = false;           // secret unit 4 ("Bomby")
    bool HasTukangBakso = false;     // secret unit 5 ("Bakso")
    engine::Event<> changeLanguage;  // raised after the language changes
    int counterAds = 0;              // interstitials shown on the way into a sandbox level this run
    Language currentLanguage = Language::Chinese;  // "ChangeLanguage"

    // Loads the stored values, writing 0 for each missing secret-unit key.
    void OnCreate() override;

    // Remembers the arena number (0 main menu, 1-9 arenas) and loads build index x + 1.
    void ChangeScene(int x);
    // Set the progress and store it at once: the campaign level played next ("CURRENTLEVEL"),
    // the highest level the player may pick ("LASTLEVEL"), the best endless result ("HIGHSCORE").
    void SetContinueLevel(int level);
    void SetUnlockedLevels(int level);
    void SetHighScore(int rounds);
    // Stores the settings the panel changes in memory: the quality, both mutes and the
    // sensitivity (the language is stored at once by ChangeLanguage).
    void StoreSettings();
    // Sets and stores the language, then raises changeLanguage if anyone listens.
    void ChangeLanguage(int x);
    // True while counterAds <= COUNTER_ADS_MAX.
    bool ShouldShowAd() const;
    // Unlocks secret unit idx (1-5) and stores it; any other idx does nothing.
    void UnlockUnit(int idx = 0);
    // Whether secret unit idx (1-5) is unlocked; false for any other idx.
    bool HasSecretUnit(int idx) const;

private:
    void Store(PrefKey<int> key, int value);
    void Store(PrefKey<float> key, float value);
};

}  // namespace game
