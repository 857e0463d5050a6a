/*
 * Makes the navigation components known to a registry and binds the obstacle's size fields to
 * their content names.
 */
#include "engine/navigation/RegisterNavigationComponents.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavAgent>();
    registry.Register<NavObstacle>().Field("radius", &NavObstacle::radius).Field("height", &NavObstacle::height);
}

}  // namespace engine
