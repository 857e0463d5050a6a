#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers the presentation components and their fields for content. Call after the UI
// components are registered: labels and buttons take over the fields of their UI bases.
void RegisterPresentationComponents(engine::ComponentRegistry& registry);

}  // namespace game
