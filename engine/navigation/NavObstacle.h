#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavigationWorld;

// A vertical cylinder the navigation mesh keeps agents out of while this component is enabled
// on an active entity, keeping their radius off it as off walls. It stands on the floor under
// its entity's position and moves with the
// entity when the entity goes further than NavigationWorld::OBSTACLE_FOLLOW_DISTANCE.
// The mesh changes at the next physics step.
class NavObstacle final : public Component {
public:
    RAGTAG_COMPONENT(NavObstacle)

    float radius = 0.5f;  // metres
    float height = 1.0f;  // metres, from the floor up

    void OnEnable() override;
    void OnDisable() override;
    // Takes new radius / height values while enabled.
    void Reshape();

private:
    friend class NavigationWorld;
    unsigned id = 0;           // the mesh's obstacle id, 0 while not in a mesh
    glm::vec3 placedAt{0.0f};  // the entity position it was placed for
};

}  // namespace engine
