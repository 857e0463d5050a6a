#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the weapons content may name (Weapon, WeaponEffect) with their authored fields.
void RegisterWeaponComponents(engine::ComponentRegistry& registry);

}  // namespace game
