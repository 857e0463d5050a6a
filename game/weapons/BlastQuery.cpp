#include "game/weapons/BlastQuery.h"

#include <algorithm>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "engine/scene/World.h"
#include "game/core/Tags.h"
#include "game/units/Combatant.h"

namespace game {

std::vector<Combatant*> BlastAt(engine::World& world, const glm::vec3& centre, float radius, engine::LayerMask layers,
                                const BlastRules& rules) {
    std::vector<Combatant*> hit;
    engine::PhysicsWorld* physics = engine::Physics(world);
    if (!physics || layers == 0) return hit;
    // Destruction waits for the frame's end, so the query's pointers outlive a death they cause.
    for (engine::Collider* collider : physics->OverlapSphere(centre, radius, layers)) {
        Combatant* unit = Combatant::Of(collider->GetEntity());
        if (unit && unit->IsDead() && rules.spareTheDead) continue;
        bool push = rules.pushes;
        if (unit && !unit->IsDead() && !unit->GetEntity().HasTag(TeamTag(rules.ownTeam)) &&
            std::find(hit.begin(), hit.end(), unit) == hit.end()) {
            hit.push_back(unit);
            unit->DealDamage(rules.damage);
            if (rules.poisonDuration > 0.0f) unit->SetPoison(rules.poisonDuration);
            if (unit->IsDead() && rules.noPushOnKill) push = false;
        }
        if (!push) continue;
        if (engine::Body* body = collider->OwningBody())
            body->ApplyBlast(rules.force, centre, radius, rules.lift);
    }
    return hit;
}

engine::LayerMask BlastLayers(engine::LayerMask& mask, std::string_view layerName, const engine::Entity& who) {
    if (mask != 0) return mask;
    const engine::PhysicsWorld* physics = engine::Physics(who.GetWorld());
    const int layer = physics ? physics->Layers().IndexOf(layerName) : -1;
    if (layer < 0) {
        engine::Log::Warning(who.Path() + ": limbLayer: no physics layer named \"" + std::string(layerName) +
                             "\" in physics/layers.json; the blast finds nothing");
        return 0;
    }
    // The result is stored in the caller's mask, so later calls return early. A failed look-up
    // leaves it 0, and the next call searches and warns again.
    return mask = engine::LayerBit(layer);
}

bool SetsOffBlast(const engine::Contact& contact, Teams ownTeam) {
    const engine::Entity* other = contact.other.Get();
    return other && !other->HasTag(TeamTag(ownTeam)) && !other->HasTag(tags::UNTAGGED);
}

}  // namespace game
