#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::render {

// Registers every render component and the Material / ParticleBurst structs with their fields.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine::render
