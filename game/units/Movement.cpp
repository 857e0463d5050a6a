#include "game/units/Movement.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DriveJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Log.h"
#include "game/units/Battlefield.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"

namespace game {

void Movement::SetMoveSpeed(float value) { _moveSpeed = std::clamp(value, MINIMUM_SPEED, MAXIMUM_SPEED); }

void Movement::OnCreate() {
    if (currentUnitData || unitDataName.empty()) return;
    if (UnitDataManager* catalogue = UnitDataManager::Instance()) currentUnitData = catalogue->Find(unitDataName);
    if (currentUnitData)
        price = currentUnitData->price;
    else
        engine::Log::Warning("unit " + GetEntity().Name() + ": no catalogue record named \"" + unitDataName + "\"");
}

void Movement::OnStart() {
    SetUnitData();
    realHealth = _health;
    boxColl = GetEntity().GetComponent<engine::BoxCollider>();
    // Placed units stand exactly where they were put, at no cost to the physics, until the battle.
    if (isStandby && !isDead) HoldBody(true);
    if (isLookingLeft && hipJoint)
        hipJoint->driveTarget = glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f));
}

void Movement::SetUnitData() {
    if (!currentUnitData) return;
    _health = static_cast<float>(currentUnitData->health);
    SetMoveSpeed(currentUnitData->movementSpeed);
    minimumCombatDistance = currentUnitData->minimumCombatDistance;
    rangeAttack = currentUnitData->attackRange;
    targetType = currentUnitData->targetType;
    price = currentUnitData->price;
    canManual = currentUnitData->canManual;
}

void Movement::HoldBody(bool value) {
    for (engine::Body* body : GetEntity().FindAllInChildren<engine::Body>()) body->SetHeld(value);
}

void Movement::SetUp() {
    isStandby = false;
    HoldBody(false);
    isDead = false;
    _health = realHealth;
    if (boxColl) boxColl->SetEnabled(false);
    ChangeTarget();
}

void Movement::ChangeTarget() {
    const Battlefield* battle = Battlefield::Current();
    if (!battle) return;
    using Target = UnitDataManager::TargetType;
    switch (targetType) {
        case Target::Closest:
            currentTarget = battle->GetClosestTarget(this, currTeam, false);
            break;
        case Target::Furthest:
            currentTarget = battle->GetFurthestTarget(hip.Get(), currTeam);
            break;
        case Target::Random:
            currentTarget = battle->GetRandomTarget(currTeam);
            break;
        case Target::Closest_Friend:
            currentTarget = battle->GetClosestTarget(this, currTeam, true);
            break;
        case Target::All:
        case Target::Unknown:
            break;
    }
}

void Movement::ChangeColour() {
    if (!smr) return;
    const engine::render::Material& team = currTeam == Teams::Team1 ? matTeam1 : matTeam2;
    for (int slot = 0; slot < 3; ++slot) smr->SetMaterial(slot, team);
}

}  // namespace game
