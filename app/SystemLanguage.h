#pragma once

#include <string_view>

#include "game/core/Language.h"

namespace engine {
class World;
}  // namespace engine

namespace app {

// The locale variables that name the language of messages, as the environment holds them
// (empty: not set).
struct LocaleVariables {
    std::string_view lcAll;       // LC_ALL
    std::string_view lcMessages;  // LC_MESSAGES
    std::string_view lang;        // LANG
};

// The language a first run shows under a locale: the first of LC_ALL, LC_MESSAGES and LANG
// that is set decides, as it does for every program's messages. A locale whose language is
// English ("en", "en_GB.UTF-8") gives English, Indonesian ("id", "id_ID") gives Indonesian;
// any other, or none, gives Chinese, the game's own default.
game::Language LanguageForLocale(const LocaleVariables& locale);

// The locale variables of this process's environment.
LocaleVariables EnvironmentLocale();

// Before the first scene, with the services started: while the player has stored no language,
// the game shows the one of `locale`. Nothing is stored, so the player's first choice in the
// settings is what later runs keep.
void ApplyFirstRunLanguage(engine::World& world, const LocaleVariables& locale);

}  // namespace app
