#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the weapons, area objects and dropped objects content may name with their authored fields.
void RegisterWeaponComponents(engine::ComponentRegistry& registry);

}  // namespace game
