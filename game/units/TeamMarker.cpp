#include "game/units/TeamMarker.h"

#include <glm/common.hpp>

#include "engine/physics/Body.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Entity.h"
#include "engine/scene/World.h"
#include "game/units/Movement.h"

namespace game {

namespace {

// The built-in cylinder is 2 m tall: this scale makes it a disc 1 cm thick.
constexpr float DISC_HALF_THICKNESS = 0.005f;

void AddDisc(engine::World& world, engine::Entity& parent, const char* name, float diameter, float lift,
             const engine::render::Material& look) {
    engine::Entity* disc = world.CreateEntity(name, &parent);
    disc->SetLocalPosition({0.0f, lift, 0.0f});
    disc->SetLocalScale({diameter, DISC_HALF_THICKNESS, diameter});
    auto* visual = disc->AddComponent<engine::render::MeshVisual>();
    visual->mesh = engine::render::PrimitiveMesh::Cylinder;
    visual->materials = {look};
    visual->castShadows = false;
}

}  // namespace

engine::render::Material TeamMarker::RimOf(const engine::render::Material& team) {
    engine::render::Material rim;
    rim.color = team.color;
    // It glows a little, so it stays saturated under a bright sun on snow and sand.
    rim.emission = glm::vec3(team.color) * 0.2f;
    rim.roughness = 0.9f;
    return rim;
}

engine::render::Material TeamMarker::MiddleOf(const engine::render::Material& team) {
    engine::render::Material middle;
    middle.color = glm::vec4(glm::vec3(team.color) * 0.55f, 1.0f);
    middle.roughness = 0.9f;
    return middle;
}

TeamMarker* TeamMarker::Attach(Movement& unit) {
    if (!unit.hip) return nullptr;
    engine::World& world = unit.GetWorld();
    engine::Entity* marker = world.CreateEntity(unit.GetEntity().Name() + " TeamMarker");
    const engine::render::Material& team = unit.currTeam == Teams::Team1 ? unit.matTeam1 : unit.matTeam2;
    AddDisc(world, *marker, "Rim", OUTER_DIAMETER, 0.0f, RimOf(team));
    AddDisc(world, *marker, "Middle", INNER_DIAMETER, 0.004f, MiddleOf(team));
    auto* own = marker->AddComponent<TeamMarker>();
    own->unit = &unit;
    own->Follow();
    return own;
}

bool TeamMarker::Follow() {
    const Movement* owner = unit.Get();
    if (!owner || owner->isDead || !owner->hip) return false;
    const glm::vec3 hip = owner->hip->Position();
    GetEntity().SetWorldPosition({hip.x, LIFT, hip.z});
    return true;
}

void TeamMarker::OnFrame() {
    if (!Follow()) GetWorld().Destroy(&GetEntity());
}

}  // namespace game
