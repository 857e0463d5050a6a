#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace nav_test {

// A world built in code with static boxes, its mesh made on demand, stepped one physics step
// a frame.
class NavTest : public ::testing::Test {
protected:
    engine::World world{engine::WorldConfig{}};

    // A static box of full size `size` centred at `centre`.
    engine::Entity* Box(const glm::vec3& centre, const glm::vec3& size, const char* name = "Box") {
        engine::Entity* e = world.CreateEntity(name);
        e->SetWorldPosition(centre);
        e->AddComponent<engine::BoxCollider>()->size = size;
        return e;
    }
    // Flat ground with its top at y = 0.
    engine::Entity* Ground(float sizeX = 30.0f, float sizeZ = 30.0f) {
        return Box({0.0f, -0.5f, 0.0f}, {sizeX, 1.0f, sizeZ}, "Ground");
    }
    engine::NavAgent* Agent(const glm::vec3& at) {
        engine::Entity* e = world.CreateEntity("Agent");
        e->SetWorldPosition(at);
        return e->AddComponent<engine::NavAgent>();
    }
    engine::NavObstacle* Obstacle(const glm::vec3& at, float radius, float height = 2.0f) {
        engine::Entity* e = world.CreateEntity("Obstacle");
        e->SetWorldPosition(at);
        auto* o = e->AddComponent<engine::NavObstacle>();
        o->radius = radius;
        o->height = height;
        o->Reshape();
        return o;
    }
    // Navigation added once the scene is set up, so the mesh is built from it.
    engine::NavigationWorld& Navigation() { return engine::AddNavigation(world); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    }
};

inline float PathLength(const std::vector<glm::vec3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

// True when a segment of the path passes over the rectangle |x - cx| < hx, |z - cz| < hz.
inline bool CrossesRect(const std::vector<glm::vec3>& corners, float cx, float cz, float hx, float hz) {
    for (size_t i = 1; i < corners.size(); ++i)
        for (int s = 0; s <= 100; ++s) {
            const glm::vec3 p = glm::mix(corners[i - 1], corners[i], s / 100.0f);
            if (std::abs(p.x - cx) < hx && std::abs(p.z - cz) < hz) return true;
        }
    return false;
}

}  // namespace nav_test
