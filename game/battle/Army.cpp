#include "game/battle/Army.h"

#include <algorithm>

#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/battle/MoneyText.h"
#include "game/units/Movement.h"

namespace game {

void Army::ShowMoney() const {
    if (moneyLabel) moneyLabel->text = MoneyText(money);
}

void Army::SetMoney(float value) {
    money = value;
    ShowMoney();
}

void Army::DestroyUnits(engine::World& world) {
    for (const engine::Ref<Movement>& unit : units)
        if (unit) world.Destroy(&unit->GetEntity());
    // Cleared after the loop, which needs the references to reach the objects.
    units.clear();
}

std::vector<Army::PlacedUnit>::iterator Army::FindPlaced(const engine::Entity* object) {
    return std::find_if(placed.begin(), placed.end(),
                        [object](const PlacedUnit& entry) { return entry.first.Get() == object; });
}

int Army::Living() const {
    // The reference is tested first, so the later checks never touch a missing unit.
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const engine::Ref<Movement>& unit) {
        return unit && !unit->isDead && unit->GetEntity().IsActiveInTree();
    }));
}

void Army::Forget(const Movement* unit) {
    // Removes every matching entry and keeps the others in order.
    std::erase_if(units, [unit](const engine::Ref<Movement>& m) { return m.Get() == unit; });
}

int Army::DropUnitsOffTheField(engine::World& world) {
    int dropped = 0;
    std::erase_if(units, [&](const engine::Ref<Movement>& unit) {
        if (unit && unit->GetEntity().IsActivated()) return false;
        if (unit) {
            engine::Entity& object = unit->GetEntity();
            std::erase_if(placed, [&object](const PlacedUnit& entry) { return entry.first.Get() == &object; });
            world.Destroy(&object);
        }
        ++dropped;
        return true;
    });
    return dropped;
}

}  // namespace game
