#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the game-service components nameable in content files.
void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
