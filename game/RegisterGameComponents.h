#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Every engine and game component content may name, registered in dependency order: what the
// game's world and every tool that loads game templates start from.
void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
