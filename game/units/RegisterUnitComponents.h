#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Makes the unit catalogue, its records and the unit controller available to content.
void RegisterUnitComponents(engine::ComponentRegistry& registry);

}  // namespace game
