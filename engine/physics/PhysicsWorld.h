#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/CollisionMatrix.h"
#include "engine/scene/World.h"

namespace engine {

class Body;
class Collider;
class DriveJoint;
namespace physics_detail {
struct PhysicsState;
}

// The first thing a ray meets. Pointers are valid for the current call only.
struct RayHit {
    Collider* collider = nullptr;
    Body* body = nullptr;      // the body that moves the collider, or nullptr
    Entity* entity = nullptr;  // the collider's entity
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // metres from the ray's origin
};

// The rigid-body simulation of one world. Each fixed step (after every OnPhysicsStep) it
// catches up with entities moved by game code, moves the bodies 0.02 s, writes their poses to
// their entities and then calls the contact steps: first every pair that stopped touching,
// then every pair that began, then triggers still touched, each group in the order the two
// colliders joined the world. Touches are those the step found at the poses it started from;
// relative velocities are the bodies' velocities before the step. A pair whose collider is
// disabled or destroyed while touching is forgotten without an exit. Same world set-up and same steps give the same
// motion.
class PhysicsWorld final : public WorldSystem {
public:
    static constexpr float GRAVITY = -9.81f;  // m/s², along world Y

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void PhysicsStep(float dt) override;

    // The nearest collider along the ray within maxDistance, on the layers of the mask.
    std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                  float maxDistance = std::numeric_limits<float>::max(), LayerMask layers = ALL_LAYERS,
                                  bool hitTriggers = true);
    // Every collider that touches or lies within the sphere / box, on the layers of the mask,
    // in the order they joined the world. Pointers are valid for the current call only.
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, LayerMask layers = ALL_LAYERS,
                                         bool hitTriggers = true);
    std::vector<Collider*> OverlapBox(const glm::vec3& centre, const glm::vec3& halfExtents, const glm::quat& rotation,
                                      LayerMask layers = ALL_LAYERS, bool hitTriggers = true);

    glm::vec3 Gravity() const;
    void SetGravity(const glm::vec3& value);
    const CollisionMatrix& Layers() const;
    // Replaces the matrix; pairs already touching across a newly ignored pair of layers part.
    void SetLayers(const CollisionMatrix& matrix);

    // Counts for benchmarks and diagnostics, after the last step.
    struct Stats {
        int bodies = 0;
        int broadphasePairs = 0;       // pairs whose widened bounds overlap (the broadphase keeps them)
        int manifolds = 0;             // pairs the narrow phase tracks
        int touchingPairs = 0;         // collider pairs in contact
        int restingBodies = 0;         // bodies asleep or held
        double lastStepSeconds = 0.0;  // wall-clock time the last step took
    };
    Stats GetStats() const;

    // Called by the components when they join or leave the simulation.
    void Add(Body& body);
    void Remove(Body& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(DriveJoint& joint);
    void Remove(DriveJoint& joint);
    // Shape settings of the collider changed.
    void Changed(Collider& collider);
    // Body settings (kinematic switch, mass) changed.
    void Changed(Body& body);
    // The joint's connection changed.
    void Changed(DriveJoint& joint);

private:
    double lastStepSeconds = 0.0;
    std::unique_ptr<physics_detail::PhysicsState> state;
};

// Adds the physics system to the world (once; later calls return the same one), with the
// layer matrix from content/physics/layers.json when the world has content. Bodies,
// colliders and joints already in the world join it.
PhysicsWorld& AddPhysics(World& world);
// The world's physics system, or nullptr when none was added.
PhysicsWorld* Physics(World& world);

}  // namespace engine
