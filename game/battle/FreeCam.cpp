#include "game/battle/FreeCam.h"

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "game/core/Database.h"

namespace game {

// NOTE(base for the camera work): start-up, enabling and zoom are in; turning, sliding and
// following (the physics step) and SetFromTransform are filled in by the camera branch.

void FreeCam::OnStart() {
    if (const Database* db = Database::Instance()) lookSensitivity = db->sensitivity * MAX_SENSITIVITY + 10.0f;
    rb = GetEntity().GetComponent<engine::Body>();
    currSpeed = originalSpeed;
}

void FreeCam::OnEnable() { SetFromTransform(GetEntity()); }

void FreeCam::OnDisable() {
    if (rb) rb->SetVelocity(glm::vec3(0.0f));
}

void FreeCam::SetFromTransform(const engine::Entity&) {}

void FreeCam::OnPhysicsStep() {}

}  // namespace game
