#include "game/battle/UnitBar.h"

#include <utility>

#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/MoneyText.h"
#include "game/units/UnitButtonRow.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

namespace {
// The chosen card's rim: the gold and width the menu's level grid gives the level played next.
constexpr glm::vec4 CHOSEN_RIM{1.0f, 0.76f, 0.24f, 1.0f};
constexpr float CHOSEN_RIM_WIDTH = 7.0f;

// The card behind a unit button's icon: the image of the button that takes the tap.
engine::ui::UiImage* CardOf(engine::ui::UiImage* icon) {
    if (!icon) return nullptr;
    auto* clickable = icon->GetEntity().FindInParents<engine::ui::UiButton>();
    return clickable ? clickable->GetEntity().GetComponent<engine::ui::UiImage>() : nullptr;
}
}  // namespace

const UnitData* UnitBar::TypeAt(int index) const {
    return index >= 0 && index < static_cast<int>(chosenData.size()) ? chosenData[index].Get() : nullptr;
}

void UnitBar::ChooseFaction(int index) {
    indexFaction = index;
    UnitButtonRow::MarkTabs(factionButtons, index, {factionOn, factionOnColor}, {factionOff, factionOffColor});
    // The bar sells the six buyable factions; any other index keeps the shown types.
    if (index < UnitDataManager::SECRET_FACTION)
        if (auto types = UnitButtonRow::FactionTypes(index)) chosenData = std::move(*types);
    // Runs even when the types were kept, so prices and locks are brought up to date.
    ChangeUnitButtonsSprite();
}

void UnitBar::ChangeUnitButtonsSprite() {
    UnitButtonRow::ShowIcons(unitButtons, chosenData);
    MarkChosen(-1);  // the types changed under the buttons: none of them is chosen
    for (size_t i = 0; i < unitButtons.size() && i < chosenData.size(); ++i) {
        engine::ui::UiImage* button = unitButtons[i].Get();
        const UnitData* data = chosenData[i].Get();
        if (!button || !data) continue;
        button->color = {1.0f, 1.0f, 1.0f, 0.5f};
        // Types not on sale yet and locked secret ones refuse taps; a locked one shows "?".
        auto* clickable = button->GetEntity().FindInParents<engine::ui::UiButton>();
        if (clickable) clickable->pressable = data->price != 0.0f && data->isUnlocked;
        engine::ui::UiText* label = i < unitPrices.size() ? unitPrices[i].Get() : nullptr;
        if (label) label->text = data->price == 0.0f ? "" : data->isUnlocked ? MoneyText(data->price) : "?";
    }
}

void UnitBar::LightButton(int index) { UnitButtonRow::LightButton(unitButtons, index); }

void UnitBar::MarkChosen(int index) {
    if (authoredRims.empty())
        for (const engine::Ref<engine::ui::UiImage>& button : unitButtons) {
            const engine::ui::UiImage* card = CardOf(button.Get());
            authoredRims.push_back(card ? Rim{card->outlineColor, card->outlineWidth} : Rim{});
        }
    markedButton = -1;
    for (size_t i = 0; i < unitButtons.size() && i < authoredRims.size(); ++i) {
        engine::ui::UiImage* card = CardOf(unitButtons[i].Get());
        if (!card) continue;
        const bool chosen = static_cast<int>(i) == index;
        card->outlineColor = chosen ? CHOSEN_RIM : authoredRims[i].color;
        card->outlineWidth = chosen ? CHOSEN_RIM_WIDTH : authoredRims[i].width;
        if (chosen) markedButton = index;
    }
}

}  // namespace game
