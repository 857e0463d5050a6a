#pragma once

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class UiImage;
class UiText;
}  // namespace engine::ui

namespace game {

class UnitData;

// The placement screen's unit bar: the faction tabs and the unit buttons with their prices.
// Showing a faction puts its types on the buttons (unused buttons hidden, locked or
// unavailable ones refusing taps) and the chosen one wearing a gold rim; choosing among them is
// the placement input's.
class UnitBar : public engine::Component {
public:
    RAGTAG_COMPONENT(UnitBar)

    // --- authored on the battle controller's object ---
    std::vector<engine::Ref<engine::ui::UiImage>> unitButtons;
    std::vector<engine::Ref<engine::ui::UiText>> unitPrices;
    std::vector<engine::Ref<engine::ui::UiImage>> factionButtons;
    std::string factionOn;           // sprite of the selected faction tab
    std::string factionOff;          // sprite of the others
    glm::vec4 factionOnColor{1.0f};  // tints with the sprites, so plain tabs read too
    glm::vec4 factionOffColor{1.0f};

    // Marks tab `index` and, for a buyable faction (0-5), shows its types on the buttons.
    void ChooseFaction(int index);
    // Puts the shown types' icons and prices on the buttons.
    void ChangeUnitButtonsSprite();
    // Dims every unit button and lights button `index` (none when out of range).
    void LightButton(int index);
    // Rims the card of the chosen type, button `index`, in gold (as the menu marks the level
    // played next); -1 or any index without a card rims none. The other cards wear their
    // authored outline.
    void MarkChosen(int index);
    // The button whose card wears the chosen rim, or -1.
    int MarkedButton() const { return markedButton; }

    int IndexFaction() const { return indexFaction; }
    // The shown types, by button.
    const std::vector<engine::Ref<const UnitData>>& ChosenData() const { return chosenData; }
    // The shown type on button `index`, or nullptr.
    const UnitData* TypeAt(int index) const;

private:
    std::vector<engine::Ref<const UnitData>> chosenData;  // none once a record is gone
    int indexFaction = 0;
    int markedButton = -1;
    struct Rim {
        glm::vec4 color{0.0f};
        float width = 0.0f;
    };
    std::vector<Rim> authoredRims;  // each card's own outline, read when the first mark is made
};

}  // namespace game
