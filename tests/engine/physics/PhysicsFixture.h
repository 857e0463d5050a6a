#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Contact.h"
#include "engine/scene/World.h"

namespace physics_test {

// Records every contact step it gets, with the game time and its entity's position then.
class ContactLog final : public engine::Component {
public:
    RAGTAG_COMPONENT(ContactLog)

    struct Entry {
        std::string kind;
        engine::Contact contact;
        double time;
        glm::vec3 position;
        glm::vec3 velocity;  // of the body on the entity, if any
    };
    std::vector<Entry> entries;

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    void OnOverlapBegin(const engine::Contact& c) override { Add("trigger enter", c); }
    void OnOverlapStay(const engine::Contact& c) override { Add("trigger stay", c); }
    void OnOverlapEnd(const engine::Contact& c) override { Add("trigger exit", c); }
    void OnTouchBegin(const engine::Contact& c) override { Add("collision enter", c); }
    void OnTouchEnd(const engine::Contact& c) override { Add("collision exit", c); }

private:
    void Add(const char* kind, const engine::Contact& c) {
        const engine::Body* body = GetEntity().GetComponent<engine::Body>();
        entries.push_back({kind, c, GetWorld().time.physicsElapsed, GetEntity().WorldPosition(),
                           body ? body->Velocity() : glm::vec3(0.0f)});
    }
};

// A world with physics, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float STEP = engine::Time::FIXED_STEP;

    engine::World world{engine::WorldConfig{}};
    engine::PhysicsWorld& physics = engine::AddPhysics(world);

    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.RunFrame(STEP);
    }
    void Seconds(float seconds) { Steps(int(seconds / STEP + 0.5f)); }

    // A static box whose top face lies at y = top.
    engine::Entity* Ground(float top = 0.0f, glm::vec3 size = {40.0f, 1.0f, 40.0f}) {
        engine::Entity* e = world.CreateEntity("Ground");
        e->SetWorldPosition({0.0f, top - size.y * 0.5f, 0.0f});
        e->AddComponent<engine::BoxCollider>()->size = size;
        return e;
    }
    // A body with a sphere collider; components are added in the order set-up code expects.
    engine::Entity* Ball(glm::vec3 position, float radius = 0.25f, float mass = 1.0f, bool gravity = true) {
        engine::Entity* e = world.CreateEntity("Ball");
        e->SetWorldPosition(position);
        auto* body = e->AddComponent<engine::Body>();
        body->mass = mass;
        body->angularDamping = 0.0f;
        body->SetAffectedByGravity(gravity);
        e->AddComponent<engine::SphereCollider>()->radius = radius;
        return e;
    }
};

inline float AngleBetween(const glm::quat& a, const glm::quat& b) {
    const float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(d, 1.0f));
}

}  // namespace physics_test
