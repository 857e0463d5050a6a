#include "game/presentation/LocalizedText.h"

#include <algorithm>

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
    // A stored language outside the three reads as Indonesian, and a short list never
    // indexes past its end.
    const size_t index = std::min(TextIndex(database->currentLanguage), stringText.size() - 1);
    text = stringText[index];
}

}  // namespace game
