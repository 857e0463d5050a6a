#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the tutorial's components and authored events nameable in content files.
void RegisterTutorialComponents(engine::ComponentRegistry& registry);

}  // namespace game
