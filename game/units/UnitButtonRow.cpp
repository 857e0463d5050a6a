#include "game/units/UnitButtonRow.h"

#include <string>

#include "engine/scene/Entity.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game::UnitButtonRow {

namespace {
const glm::vec4 LIT{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 DIMMED{1.0f, 1.0f, 1.0f, 0.5f};
}  // namespace

void MarkTabs(const Images& tabs, int index, const TabLook& on, const TabLook& off) {
    for (size_t i = 0; i < tabs.size(); ++i) {
        engine::ui::UiImage* tab = tabs[i].Get();
        if (!tab) continue;
        // An index outside the row, such as -1, matches no tab, so every tab gets the off look.
        const TabLook& look = static_cast<int>(i) == index ? on : off;
        if (!look.sprite.empty()) tab->sprite = std::string(look.sprite);
        tab->color = look.color;
    }
}

std::optional<Types> FactionTypes(int index) {
    const UnitDataManager* catalogue = UnitDataManager::Instance();
    const std::vector<engine::Ref<UnitData>>* faction = catalogue ? catalogue->Faction(index) : nullptr;
    if (!faction) return std::nullopt;
    return Types(faction->begin(), faction->end());
}

void ShowIcons(const Images& buttons, const Types& types) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::ui::UiImage* button = buttons[i].Get();
        if (!button) continue;
        auto* clickable = button->GetEntity().FindInParents<engine::ui::UiButton>();
        // A faction with fewer types than there are buttons hides the rest, rather than
        // leaving another faction's units on them.
        engine::Entity& tile = clickable ? clickable->GetEntity() : button->GetEntity();
        const UnitData* type = i < types.size() ? types[i].Get() : nullptr;
        tile.SetActivated(type != nullptr);
        if (type) button->sprite = type->unitIcon;
    }
}

void LightButton(const Images& buttons, int index) {
    for (const engine::Ref<engine::ui::UiImage>& button : buttons)
        if (button) button->color = DIMMED;
    if (index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index]) buttons[index]->color = LIT;
}

}  // namespace game::UnitButtonRow
