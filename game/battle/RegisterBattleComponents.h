#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the battle controller, its buttons, the campaign levels and the units available to
// content (the unit catalogue is registered with them).
void RegisterBattleComponents(engine::ComponentRegistry& registry);

}  // namespace game
