#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/battle/MovementAndPosition.h"

namespace engine {
class Entity;
class World;
namespace ui {
class UiText;
}
}  // namespace engine

namespace game {

class Movement;

// One side of a battle: its units, what the player placed of them, its money and the label
// that shows the money. The battle controller holds one per side, chosen by `Teams`.
struct Army {
    // A placed unit's object with its placement record, in placing order.
    using PlacedUnit = std::pair<engine::Ref<engine::Entity>, MovementAndPosition>;

    std::vector<engine::Ref<Movement>> units;  // this placement or battle's units, dead ones too
    std::vector<PlacedUnit> placed;            // what re-placing after a lost round puts back
    // In a campaign the blue purse (it falls as units are bought); in the sandbox each side's
    // placed value (it rises). Red has no money in a campaign.
    float money = 0.0f;
    engine::Ref<engine::ui::UiText> moneyLabel;  // none: the money is not shown

    // Writes the money into its label.
    void ShowMoney() const;
    // Sets the money and shows it.
    void SetMoney(float value);
    // Destroys every unit object and empties the unit list (the placement records stay).
    void DestroyUnits(engine::World& world);
    // The placement record of a placed object, or placed.end().
    std::vector<PlacedUnit>::iterator FindPlaced(const engine::Entity* object);
    // Units still standing in the fight: not dead and not taken off the field.
    int Living() const;
    // Drops a unit from the unit list (its object is left alone).
    void Forget(const Movement* unit);
    // Before the battle starts: takes every unit that is gone or was switched off (the arena's
    // bounds switch off a unit that left the field) out of the unit list and the placement
    // records, and destroys its object. Such a unit can never fall, so counted at the start it
    // would keep its side from ever being wiped out. Returns how many were taken out.
    int DropUnitsOffTheField(engine::World& world);
};

}  // namespace game
