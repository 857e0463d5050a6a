// The first run's language from the locale: the variable that decides, the codes that name
// English and Indonesian, and the design's default for every other locale.

#include "app/SystemLanguage.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/scene/World.h"
#include "game/core/Database.h"
#include "support/HeadlessGame.h"
#include "support/TempContent.h"

namespace {

using game::Language;

TEST(SystemLanguage, TheDecidingLocaleVariableNamesTheFirstRunLanguage) {
    const struct {
        const char* name;
        app::LocaleVariables locale;
        Language expected;
    } cases[] = {
        {"nothing set", {"", "", ""}, Language::Chinese},
        {"the C locale", {"", "", "C.UTF-8"}, Language::Chinese},
        {"POSIX", {"POSIX", "", ""}, Language::Chinese},
        {"English by LANG", {"", "", "en_US.UTF-8"}, Language::English},
        {"English, the bare code", {"", "", "en"}, Language::English},
        {"British English with a modifier", {"", "", "en_GB@euro"}, Language::English},
        {"Indonesian by LANG", {"", "", "id_ID.UTF-8"}, Language::Indonesia},
        {"Indonesian, the bare code", {"", "", "id"}, Language::Indonesia},
        {"Chinese", {"", "", "zh_CN.UTF-8"}, Language::Chinese},
        {"another language", {"", "", "de_DE.UTF-8"}, Language::Chinese},
        {"a code that only starts like English", {"", "", "eo.UTF-8"}, Language::Chinese},
        {"a longer code that starts with en", {"", "", "enx"}, Language::Chinese},
        {"a longer code that starts with id", {"", "", "ido"}, Language::Chinese},
        {"LC_MESSAGES before LANG", {"", "id_ID.UTF-8", "en_US.UTF-8"}, Language::Indonesia},
        {"LC_ALL before both", {"en_AU.UTF-8", "id_ID.UTF-8", "zh_CN.UTF-8"}, Language::English},
        {"LC_ALL set to C wins over an English LANG", {"C", "", "en_US.UTF-8"}, Language::Chinese},
        {"an empty LC_ALL is not set", {"", "", "id_ID"}, Language::Indonesia},
    };
    for (const auto& c : cases) EXPECT_EQ(app::LanguageForLocale(c.locale), c.expected) << c.name;
}

// The locale speaks only while the player has stored no language; nothing is stored for it.
TEST(SystemLanguage, TheStoredChoiceWinsOverTheLocale) {
    const struct {
        const char* name;
        std::optional<int> stored;
        app::LocaleVariables locale;
        Language expected;
    } cases[] = {
        {"a first run under English", std::nullopt, {"", "", "en_US.UTF-8"}, Language::English},
        {"a first run under Indonesian", std::nullopt, {"", "", "id_ID.UTF-8"}, Language::Indonesia},
        {"a first run elsewhere", std::nullopt, {"", "", "C.UTF-8"}, Language::Chinese},
        {"Indonesian stored, English locale", 1, {"", "", "en_US.UTF-8"}, Language::Indonesia},
        {"Chinese stored, Indonesian locale", 0, {"", "", "id_ID.UTF-8"}, Language::Chinese},
        {"English stored, no locale", 2, {"", "", ""}, Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder data;
        auto world = testing_support::HeadlessGame(RAGTAG_TEST_CONTENT_DIR, data.Path());
        if (c.stored) {
            world->Prefs().SetInt(game::Database::LANGUAGE.name, *c.stored);
            game::Database::Instance()->OnCreate();  // reads the store again, as a new run would
        }
        app::ApplyFirstRunLanguage(*world, c.locale);
        EXPECT_EQ(game::Database::Instance()->currentLanguage, c.expected);
        EXPECT_EQ(world->Prefs().Contains(game::Database::LANGUAGE.name), c.stored.has_value()) << "nothing stored";
    }
}

}  // namespace
