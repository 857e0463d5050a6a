// Physics step cost of a melee: N active ragdolls (11 capsule bodies, 10 limb joints copying
// a walking pose, a hip joint turning the body) start in a grid 1.5 m apart and walk toward
// the centre; each iteration is one 0.02 s frame with one physics step (walk components,
// joint updates, the step, pose write-back, contact events).
// Melee: a unit stops walking while any of its limbs touches another unit (it has met its
// enemy and fights there, limbs still swinging), so the crowd packs into touching units.
// Crush: every unit keeps pushing toward the centre, so the pressure of all the outer rings
// squeezes the middle (denser than any fight; kept to compare with earlier figures).
// Standby: the same ragdolls standing where they were placed, held still as units are before
// a battle. Corpses: ragdolls whose drives have gone weak (the hip's off) that have sunk to
// the ground and fallen asleep.
// Each case also counts the heap allocations of 100 steps and of 100 frames after the warm-up
// (Bullet's included).
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/AllocationCount.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Contact.h"
#include "engine/scene/World.h"

namespace {

using engine::AngularDrive;
using engine::Axis;
using engine::Body;
using engine::DriveJoint;
using engine::Entity;

// The walking push on each hip (N, toward the centre) and the hip's speed limit, as units
// walk in a battle: above the limit the hip's velocity is scaled by 0.8 each step.
constexpr float PUSH = 50.0f;
constexpr float SPEED_LIMIT_SQUARED = 40.0f;

// Sets a walking pose on the limb joints and pushes the hip toward the centre.
class Walker final : public engine::Component {
public:
    RAGTAG_COMPONENT(Walker)
    Body* hip = nullptr;
    DriveJoint* hipJoint = nullptr;
    std::vector<DriveJoint*> limbs;  // thighs, shins, upper arms, forearms: left then right
    float phase = 0.0f;
    bool stopOnContact = true;  // a melee: stop walking on meeting another unit
    int touching = 0;           // this unit's limbs touching other units' limbs

    void OnPhysicsStep() override {
        const float t = float(GetWorld().time.physicsElapsed) * 6.0f + phase;
        const float swing = 0.5f * std::sin(t);
        const glm::vec3 x(1, 0, 0);
        limbs[0]->driveTarget = glm::angleAxis(swing, x);
        limbs[1]->driveTarget = glm::angleAxis(-swing, x);
        limbs[2]->driveTarget = glm::angleAxis(0.4f + 0.4f * std::sin(t + 1.0f), x);
        limbs[3]->driveTarget = glm::angleAxis(0.4f - 0.4f * std::sin(t + 1.0f), x);
        limbs[4]->driveTarget = glm::angleAxis(-swing, x);
        limbs[5]->driveTarget = glm::angleAxis(swing, x);
        limbs[6]->driveTarget = glm::angleAxis(-0.5f, x);
        limbs[7]->driveTarget = glm::angleAxis(-0.5f, x);
        glm::vec3 toCentre = -hip->Position();
        toCentre.y = 0.0f;
        const float distance = glm::length(toCentre);
        if (distance < 1e-3f) return;
        const glm::vec3 d = toCentre / distance;
        hipJoint->driveTarget = glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0, 1, 0));
        if (stopOnContact && touching > 0) return;
        hip->ApplyForce(d * PUSH);
        const glm::vec3 v = hip->Velocity();
        if (glm::dot(v, v) > SPEED_LIMIT_SQUARED) hip->SetVelocity(v * 0.8f);
    }
};

// Counts the unit's touches with other units (the ground has no body) for its walker.
class Bump final : public engine::Component {
public:
    RAGTAG_COMPONENT(Bump)
    Walker* walker = nullptr;
    void OnTouchBegin(const engine::Contact& contact) override {
        if (contact.other && contact.other->template GetComponent<Body>()) ++walker->touching;
    }
    void OnTouchEnd(const engine::Contact& contact) override {
        if (contact.other && contact.other->template GetComponent<Body>()) --walker->touching;
    }
};

Entity* Limb(engine::World& world, Entity* parent, const char* name, glm::vec3 at, float mass, float radius,
             float length, Axis axis) {
    Entity* e = world.CreateEntity(name, parent);
    e->SetWorldPosition(at);
    e->AddComponent<Body>()->mass = mass;
    auto* capsule = e->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = length;
    capsule->axis = axis;
    return e;
}

DriveJoint* Join(Entity* limb, Entity* parent, glm::vec3 anchor, float spring) {
    auto* joint = limb->AddComponent<DriveJoint>();
    joint->otherBody = parent->GetComponent<Body>();
    joint->anchor = anchor;
    joint->twistDrive = joint->swingDrive = AngularDrive{spring, spring * 0.02f};
    return joint;
}

enum class Crowd { Melee, Crush, Standby, Corpses };

void MakeRagdoll(engine::World& world, glm::vec3 at, float phase, Crowd crowd) {
    const bool crush = crowd == Crowd::Crush;
    Entity* root = world.CreateEntity("Unit");
    root->SetWorldPosition(at);
    root->AddComponent<engine::BodyGroup>();
    auto* walker = root->AddComponent<Walker>();
    walker->phase = phase;
    walker->stopOnContact = !crush;
    const glm::vec3 p = at;
    Entity* hip = Limb(world, root, "Hip", p + glm::vec3(0, 1.0f, 0), 3.0f, 0.15f, 0.5f, Axis::X);
    Entity* chest = Limb(world, hip, "Chest", p + glm::vec3(0, 1.4f, 0), 3.0f, 0.15f, 0.45f, Axis::Y);
    Entity* head = Limb(world, chest, "Head", p + glm::vec3(0, 1.8f, 0), 1.0f, 0.12f, 0.28f, Axis::Y);
    Join(chest, hip, {0, -0.2f, 0}, 400.0f);
    Join(head, chest, {0, -0.16f, 0}, 80.0f);
    std::vector<DriveJoint*> legs, arms;
    for (const float side : {-1.0f, 1.0f}) {
        Entity* thigh = Limb(world, hip, "Thigh", p + glm::vec3(0.12f * side, 0.7f, 0), 1.5f, 0.08f, 0.45f, Axis::Y);
        Entity* shin = Limb(world, thigh, "Shin", p + glm::vec3(0.12f * side, 0.27f, 0), 1.0f, 0.07f, 0.45f, Axis::Y);
        legs.push_back(Join(thigh, hip, {0, 0.22f, 0}, 250.0f));
        legs.push_back(Join(shin, thigh, {0, 0.22f, 0}, 150.0f));
        Entity* upper = Limb(world, chest, "UpperArm", p + glm::vec3(0.3f * side, 1.4f, 0), 0.6f, 0.06f, 0.3f, Axis::Y);
        Entity* fore = Limb(world, upper, "Forearm", p + glm::vec3(0.3f * side, 1.1f, 0), 0.5f, 0.05f, 0.3f, Axis::Y);
        arms.push_back(Join(upper, chest, {0, 0.15f, 0}, 60.0f));
        arms.push_back(Join(fore, upper, {0, 0.15f, 0}, 40.0f));
    }
    auto* hipJoint = hip->AddComponent<DriveJoint>();  // to the world: turns and holds the body up
    hipJoint->SetLinearMotion(engine::JointMotion::Free, engine::JointMotion::Free, engine::JointMotion::Free);
    hipJoint->twistDrive = hipJoint->swingDrive = AngularDrive{800.0f, 30.0f};
    walker->hip = hip->GetComponent<Body>();
    walker->hipJoint = hipJoint;
    for (Body* b : root->FindAllInChildren<Body>()) b->GetEntity().AddComponent<Bump>()->walker = walker;
    walker->limbs = {legs[0], legs[2], legs[1], legs[3], arms[0], arms[2], arms[1], arms[3]};
    if (crowd == Crowd::Standby) {
        walker->SetEnabled(false);
        for (Body* b : root->FindAllInChildren<Body>()) b->SetHeld(true);
    } else if (crowd == Crowd::Corpses) {
        walker->SetEnabled(false);
        for (DriveJoint* j : root->FindAllInChildren<DriveJoint>())
            j->twistDrive = j->swingDrive = AngularDrive{20.0f, 2.0f};
        hipJoint->SetEnabled(false);
    }
}

void RunCrowd(benchmark::State& state, Crowd crowd) {
    const int units = int(state.range(0));
    engine::World world{engine::WorldConfig{}};
    engine::PhysicsWorld& physics = engine::AddPhysics(world);
    Entity* ground = world.CreateEntity("Ground");
    ground->SetWorldPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};
    const int side = int(std::ceil(std::sqrt(float(units))));
    const float spacing = 1.5f, offset = (float(side) - 1.0f) * spacing * 0.5f;
    for (int i = 0; i < units; ++i)
        MakeRagdoll(world, {float(i % side) * spacing - offset, 0.0f, float(i / side) * spacing - offset}, 0.37f * i,
                    crowd);
    // Walk in until the crowd has packed into a melee (the corpses fall and come to rest).
    const int warmUp = crowd == Crowd::Corpses ? 500 : 300;
    for (int i = 0; i < warmUp; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    // Heap allocations of 100 physics steps (with their contact events), then of 100 whole
    // frames (the scene's own work too).
    int64_t before = bench_support::Allocations();
    for (int i = 0; i < 100; ++i) physics.PhysicsStep(engine::Time::FIXED_STEP);
    state.counters["step_allocs/100"] = double(bench_support::Allocations() - before);
    before = bench_support::Allocations();
    for (int i = 0; i < 100; ++i) world.RunFrame(engine::Time::FIXED_STEP);
    state.counters["frame_allocs/100"] = double(bench_support::Allocations() - before);
    for (auto _ : state) world.RunFrame(engine::Time::FIXED_STEP);
    const engine::PhysicsWorld::Stats stats = physics.GetStats();
    state.counters["resting"] = stats.restingBodies;
    state.counters["bodies"] = stats.bodies;
    state.counters["pairs"] = stats.broadphasePairs;
    state.counters["manifolds"] = stats.manifolds;
    state.counters["touching"] = stats.touchingPairs;
}
void BM_RagdollMelee(benchmark::State& state) { RunCrowd(state, Crowd::Melee); }
void BM_RagdollCrush(benchmark::State& state) { RunCrowd(state, Crowd::Crush); }
void BM_RagdollStandby(benchmark::State& state) { RunCrowd(state, Crowd::Standby); }
void BM_RagdollCorpses(benchmark::State& state) { RunCrowd(state, Crowd::Corpses); }
BENCHMARK(BM_RagdollCrush)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RagdollMelee)->Arg(50)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RagdollStandby)->Arg(300)->Arg(800)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RagdollCorpses)->Arg(300)->Arg(800)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace
