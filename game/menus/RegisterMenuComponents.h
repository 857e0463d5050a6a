#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the menu components nameable in content files.
void RegisterMenuComponents(engine::ComponentRegistry& registry);

}  // namespace game
