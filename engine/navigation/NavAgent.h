#pragma once
// Stand-in until navigation lands on this branch (replaced at the merge).
#include <vector>
#include <glm/vec3.hpp>
#include "engine/scene/Component.h"
namespace engine {
class NavAgent : public Component {
public:
    RAGTAG_COMPONENT(NavAgent)
    bool PlanPath(const glm::vec3&) { return false; }
    const std::vector<glm::vec3>& PathCorners() const { return corners; }
    void PlaceAt(const glm::vec3&) {}
private:
    std::vector<glm::vec3> corners;
};
}  // namespace engine
