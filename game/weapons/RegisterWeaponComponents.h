#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the weapons content may name (Weapon, WeaponEffect, the launchers ThrowWeapon, Spear and
// Bowl, and the projectile Throwable) with their authored fields.
void RegisterWeaponComponents(engine::ComponentRegistry& registry);

}  // namespace game
