/*
 * Passes path and floor queries from an entity to its world's navigation.
 */
#include "engine/navigation/NavAgent.h"

#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Entity.h"

namespace engine {

bool NavAgent::PlanPath(const glm::vec3& destination) {
    NavigationWorld* navigation = IsRunning() ? Navigation(GetWorld()) : nullptr;
    if (!navigation) {
        // Drops the previous plan so that nobody follows it after a failure.
        corners.clear();
        return false;
    }
    return navigation->PlanPath(GetEntity().WorldPosition(), destination, corners);
}

void NavAgent::PlaceAt(const glm::vec3& position) {
    NavigationWorld* navigation = Navigation(GetWorld());
    const std::optional<glm::vec3> floor = navigation ? navigation->NearestPoint(position) : std::nullopt;
    // Unlike PlanPath, this does not ask whether the agent is running, so a disabled one can be
    // placed too.
    GetEntity().SetWorldPosition(floor.value_or(position));
}

}  // namespace engine
