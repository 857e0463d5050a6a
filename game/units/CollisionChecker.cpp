#include "game/units/CollisionChecker.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Entity.h"
#include "game/units/Battlefield.h"
#include "game/units/Movement.h"

namespace game {

void CollisionChecker::OnOverlapBegin(const engine::Contact& contact) {
    engine::Entity* other = contact.other.Get();
    // A unit already switched off by another of its parts, or on its way out, is done with.
    if (!other || other->IsDestroyed() || !other->IsActiveInTree()) return;
    // Fixed scenery reaching past the bounds (the ground, the bounds' own slabs) never left.
    const auto* collider = dynamic_cast<const engine::Collider*>(contact.otherCollider.Get());
    if (!collider || !collider->OwningBody()) return;
    if (Movement* unit = other->FindInParents<Movement>()) {
        if (unit->isDead) return;
        unit->SetHealth(0.0f);
        if (!unit->isStandby) unit->Death();
        unit->GetEntity().SetActivated(false);
        return;
    }
    if (other->HasTag("MainCamera")) {
        if (Battlefield* battle = Battlefield::Current()) battle->ReturnCamera();
        return;
    }
    other->SetActivated(false);
}

}  // namespace game
