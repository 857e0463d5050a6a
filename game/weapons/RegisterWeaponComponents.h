#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the weapons content may name (melee weapons, the launchers and their projectiles, the area
// objects and the dropped objects) with their authored fields.
void RegisterWeaponComponents(engine::ComponentRegistry& registry);

}  // namespace game
