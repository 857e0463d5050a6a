#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/CollisionMatrix.h"
#include "game/core/Layers.h"
#include "game/units/Teams.h"

namespace engine {
class Entity;
class World;
struct Contact;
}  // namespace engine

namespace game {

class Combatant;

// How one blast treats what its sphere finds: who is hurt, with what, and who is pushed.
struct BlastRules {
    float damage = 0.0f;           // dealt once to every living enemy unit in the sphere
    float poisonDuration = 0.0f;   // seconds of poison added to each unit hurt (none at 0)
    Teams ownTeam = Teams::Team2;  // the blast's side; units tagged with it are spared
    bool pushes = false;           // colliders with a body get the blast force
    float force = 0.0f;            // strength of the push
    float lift = 0.0f;             // metres below the centre the push comes from: throws bodies up
    bool spareTheDead = true;      // a dead unit's colliders are passed by, force and all
    bool noPushOnKill = false;     // a unit killed by this blast is not pushed by it either
};

// The sphere query every blast shares: every collider within `radius` of `centre` on the
// layers of `layers`, visited in the order the physics world returns them. Each enemy unit
// (its controller's entity not tagged with `ownTeam`'s tag) is hurt once however many of its
// colliders lie inside; each collider with a body is pushed by the rules. Answers the units hurt.
std::vector<Combatant*> BlastAt(engine::World& world, const glm::vec3& centre, float radius, engine::LayerMask layers,
                                const BlastRules& rules);

// The layers a blast looks at, kept in `mask` once known: the one named `layerName` in the
// world's physics layers (the layer of the unit limbs, "Units"). An unknown name logs one line
// naming `who` and gives no layer, so the blast finds nothing.
engine::LayerMask BlastLayers(engine::LayerMask& mask, std::string_view layerName, const engine::Entity& who);

// A touch that sets off a bomb or a flask: the other collider is tagged neither with the
// blast's own side nor as scenery (tags::UNTAGGED).
bool SetsOffBlast(const engine::Contact& contact, Teams ownTeam);

// The layer name blasts look at unless content names another.
inline constexpr std::string_view LIMB_LAYER = layer::UNITS.name;

}  // namespace game
