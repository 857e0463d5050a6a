#pragma once

#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/ui/UiText.h"
#include "game/core/Language.h"

namespace game {

// A label with one text per interface language, showing the current one. While enabled it
// follows language changes; enabled later, it picks up the language then.
class LocalizedText : public engine::ui::UiText {
public:
    RAGTAG_COMPONENT(LocalizedText)

    // Indexed by language (Chinese = 0, Indonesia = 1, English = 2); empty keeps the authored
    // text, and a list shorter than the languages shows its last text for the ones it lacks.
    std::vector<std::string> stringText = std::vector<std::string>(LANGUAGE_COUNT);

    // Shows the text of the current language.
    void ChangeLanguage();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription subscription;  // to the language event, while enabled
};

}  // namespace game
