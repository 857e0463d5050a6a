#pragma once

namespace engine {

class ComponentRegistry;

// Registers the Animator with its fields.
void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace engine
