#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

// Plans walking paths over the scene's navigation mesh from its entity's position; it moves
// nothing by itself. A disabled agent (SetEnabled(false)) or one on an inactive entity plans
// nothing.
class NavAgent final : public Component {
public:
    RAGTAG_COMPONENT(NavAgent)

    // Plans from the entity's world position to `destination`, both snapped to the mesh, and
    // fills PathCorners. False (and no corners) without a mesh, when not running, or when the
    // destination cannot be reached.
    bool PlanPath(const glm::vec3& destination);
    // The last plan's corners: [0] the start, the last the end, world space. Empty after a
    // failed plan.
    const std::vector<glm::vec3>& PathCorners() const { return corners; }
    // Moves the entity to the floor point nearest `position` (to `position` itself when there
    // is no floor near).
    void PlaceAt(const glm::vec3& position);

private:
    std::vector<glm::vec3> corners;
};

}  // namespace engine
