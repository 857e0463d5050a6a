#pragma once

namespace engine {

class ComponentRegistry;

// Registers NavAgent and NavObstacle (radius, height) with their content fields.
void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
