#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the battle controller and its pieces, its buttons and the campaign levels available to
// content, and the units with them (the battle builds on them); installs the battle as the
// units' Battlefield.
void RegisterBattleComponents(engine::ComponentRegistry& registry);

}  // namespace game
