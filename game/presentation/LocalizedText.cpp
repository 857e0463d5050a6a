#include "game/presentation/LocalizedText.h"

#include "game/core/Database.h"

namespace game {

void LocalizedText::OnEnable() {
    UiText::OnEnable();
    Database* database = Database::Instance();
    if (!database) return;
    ChangeLanguage();
    subscription = database->changeLanguage.Subscribe([this] { ChangeLanguage(); });
}

void LocalizedText::OnDisable() {
    UiText::OnDisable();
    subscription.Reset();
}

void LocalizedText::ChangeLanguage() {
    if (stringText.empty()) return;
    Database* database = Database::Instance();
    if (!database) return;
    // Anything but Chinese reads the second text, so a stored language outside the two never
    // indexes past the array.
    size_t index = database->currentLanguage == Language::Chinese ? 0 : 1;
    if (index >= stringText.size()) index = stringText.size() - 1;
    text = stringText[index];
}

}  // namespace game
