#include "app/SystemLanguage.h"

#include <cstdlib>

#include "engine/scene/World.h"
#include "game/core/Database.h"

namespace app {

namespace {

// Whether the locale's language code is `code`: the name starts with it and the code ends
// there ("en", "en_US.UTF-8", "en@euro" are English; "eng" or "ena" are not).
bool LanguageIs(std::string_view locale, std::string_view code) {
    if (locale.substr(0, code.size()) != code) return false;
    if (locale.size() == code.size()) return true;
    const char next = locale[code.size()];
    return next == '_' || next == '.' || next == '@' || next == '-';
}

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

game::Language LanguageForLocale(const LocaleVariables& locale) {
    std::string_view deciding;
    for (const std::string_view value : {locale.lcAll, locale.lcMessages, locale.lang})
        if (!value.empty()) {
            deciding = value;
            break;
        }
    if (LanguageIs(deciding, "en")) return game::Language::English;
    if (LanguageIs(deciding, "id")) return game::Language::Indonesia;
    return game::Language::Chinese;
}

LocaleVariables EnvironmentLocale() { return {Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")}; }

void ApplyFirstRunLanguage(engine::World& world, const LocaleVariables& locale) {
    game::Database* db = game::Database::Instance();
    if (!db || game::Database::ReadStored(world.Prefs(), game::Database::LANGUAGE)) return;
    db->currentLanguage = LanguageForLocale(locale);
}

}  // namespace app
