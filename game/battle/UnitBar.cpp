#include "game/battle/UnitBar.h"

#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/battle/MoneyText.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

const UnitData* UnitBar::TypeAt(int index) const {
    return index >= 0 && index < static_cast<int>(chosenData.size()) ? chosenData[index] : nullptr;
}

void UnitBar::ChooseFaction(int index) {
    indexFaction = index;
    for (size_t i = 0; i < factionButtons.size(); ++i) {
        engine::ui::UiImage* tab = factionButtons[i].Get();
        if (!tab) continue;
        const bool on = static_cast<int>(i) == index;
        if (!(on ? factionOn : factionOff).empty()) tab->sprite = on ? factionOn : factionOff;
        tab->color = on ? factionOnColor : factionOffColor;
    }
    if (index >= 0 && index < UnitDataManager::SECRET_FACTION)
        if (const UnitDataManager* catalogue = UnitDataManager::Instance()) {
            chosenData.clear();
            for (const engine::Ref<UnitData>& record : *catalogue->Faction(index)) chosenData.push_back(record.Get());
        }
    ChangeUnitButtonsSprite();
}

void UnitBar::ChangeUnitButtonsSprite() {
    for (size_t i = 0; i < unitButtons.size(); ++i) {
        engine::ui::UiImage* button = unitButtons[i].Get();
        if (!button) continue;
        auto* clickable = button->GetEntity().FindInParents<engine::ui::UiButton>();
        // A faction with fewer types than the bar has buttons hides the rest, rather than
        // leaving another faction's units on them.
        engine::Entity& tile = clickable ? clickable->GetEntity() : button->GetEntity();
        const UnitData* data = i < chosenData.size() ? chosenData[i] : nullptr;
        tile.SetActivated(data != nullptr);
        if (!data) continue;
        button->color = {1.0f, 1.0f, 1.0f, 0.5f};
        button->sprite = data->unitIcon;
        engine::ui::UiText* label = i < unitPrices.size() ? unitPrices[i].Get() : nullptr;
        const bool takesTaps = data->price != 0.0f && data->isUnlocked;
        if (clickable) clickable->pressable = takesTaps;
        if (label) label->text = data->price == 0.0f ? "" : data->isUnlocked ? MoneyText(data->price) : "?";
    }
}

void UnitBar::LightButton(int index) {
    for (const engine::Ref<engine::ui::UiImage>& button : unitButtons)
        if (button) button->color = {1.0f, 1.0f, 1.0f, 0.5f};
    if (index >= 0 && index < static_cast<int>(unitButtons.size()) && unitButtons[index])
        unitButtons[index]->color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace game
