#pragma once

// A bare fighter for weapon tests: a root with the unit controller and a floating hip ball.

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/BodyGroup.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"
#include "game/units/Teams.h"

namespace weapons_test {

struct Fighter {
    engine::Entity* root = nullptr;
    game::Movement* unit = nullptr;
    engine::Body* hip = nullptr;
};

// A fighting unit (not in standby) whose hip is a floating ball of radius 0.2 at `at`; every
// entity of it carries its side's tag.
inline Fighter MakeFighter(engine::World& world, const std::string& name, game::Teams team, const glm::vec3& at,
                           float health = 100.0f) {
    Fighter f;
    engine::World::ConstructionScope scope(world);
    f.root = world.CreateEntity(name);
    f.root->SetWorldPosition(at);
    f.root->SetTag(std::string(game::TeamTag(team)));
    f.root->AddComponent<engine::BodyGroup>();
    engine::Entity* hip = world.CreateEntity("Hip", f.root);
    hip->SetTag(std::string(game::TeamTag(team)));
    f.hip = hip->AddComponent<engine::Body>();
    f.hip->affectedByGravity = false;
    hip->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    f.unit = f.root->AddComponent<game::Movement>();
    f.unit->hip = f.hip;
    f.unit->isStandby = false;
    f.unit->currTeam = team;
    f.unit->SetHealth(health);
    return f;
}

}  // namespace weapons_test
