/*
 * Passes a collider's enabling, disabling and shape changes on to the physics world; without one
 * these calls do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/World.h"

namespace engine {

Collider::~Collider() = default;

Body* Collider::OwningBody() const {
    if (!state) return nullptr;
    // Sync comes before the owner is read, so the answer is taken from the world's state after it.
    state->world->Sync();
    return state->owner ? state->owner->body : nullptr;
}

void Collider::Rebuild() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Changed(*this);
}

void Collider::SetOverlapOnly(bool value) {
    if (value == overlapOnly) return;
    overlapOnly = value;
    Rebuild();
}

void Collider::OnEnable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* physics = Physics(GetWorld())) physics->Remove(*this);
}

}  // namespace engine
