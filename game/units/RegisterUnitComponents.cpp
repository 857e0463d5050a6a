#include "game/units/RegisterUnitComponents.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimationComponents.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/RegisterNavigationComponents.h"
#include "engine/physics/Body.h"
#include "engine/physics/DriveJoint.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skin.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/units/BoneCombiner.h"
#include "game/units/CharacterWalker.h"
#include "game/units/CollisionChecker.h"
#include "game/units/CopyLimb.h"
#include "game/units/Movement.h"
#include "game/units/Naked.h"
#include "game/units/UnitData.h"
#include "game/units/UnitDataManager.h"
#include "game/units/UnitWeapon.h"

namespace game {

void RegisterUnitComponents(engine::ComponentRegistry& registry) {
    // Unit bodies carry an animated skeleton and a path planner: whoever loads units can load them.
    engine::RegisterAnimationComponents(registry);
    engine::RegisterNavigationComponents(registry);
    registry.Register<UnitData>()
        .Field("_unitIndex", &UnitData::_unitIndex)
        .Field("price", &UnitData::price)
        .Field("health", &UnitData::health)
        .Field("movementSpeed", &UnitData::movementSpeed)
        .Field("atkDamage", &UnitData::atkDamage)
        .Field("knockbackForce", &UnitData::knockbackForce)
        .Field("swingForce", &UnitData::swingForce)
        .Field("atkCooldown", &UnitData::atkCooldown)
        .Field("minimumCombatDistance", &UnitData::minimumCombatDistance)
        .Field("speed", &UnitData::speed)
        .Field("targetType", &UnitData::targetType)
        .Field("attackRange", &UnitData::attackRange)
        .Field("names", &UnitData::names)
        .Field("specials", &UnitData::specials)
        .Field("canAttackDirectly", &UnitData::canAttackDirectly)
        .Field("isDetachedWhenDead", &UnitData::isDetachedWhenDead)
        .Field("unitImage", &UnitData::unitImage)
        .Field("unitIcon", &UnitData::unitIcon)
        .Field("unitPrefab", &UnitData::unitPrefab)
        .Field("canManual", &UnitData::canManual)
        .Field("isSecret", &UnitData::isSecret)
        .Field("isUnlocked", &UnitData::isUnlocked)
        .Field("SecretText", &UnitData::SecretText)
        .Field("weaponFamily", &UnitData::weaponFamily);
    // The faction arrays are authored as lists of record names (UnitDataManager::OnCreate).
    registry.Register<UnitDataManager>()
        .Field("classicUnit", &UnitDataManager::classicNames)
        .Field("natureUnit", &UnitDataManager::natureNames)
        .Field("militaryUnits", &UnitDataManager::militaryNames)
        .Field("oceanicUnit", &UnitDataManager::oceanicNames)
        .Field("technologyUnit", &UnitDataManager::technologyNames)
        .Field("mythicalUnit", &UnitDataManager::mythicalNames)
        .Field("secretUnits", &UnitDataManager::secretNames);
    registry.Register<Movement>()
        .Field("unitDataName", &Movement::unitDataName)
        .Field("isStandby", &Movement::isStandby)
        .Field("IsNavMesh", &Movement::IsNavMesh)
        .Field("weaponScript", &Movement::weaponScript)
        .Field("otherWeaponScript", &Movement::otherWeaponScript)
        .Field("targetAnimator", &Movement::targetAnimator)
        .Field("statusPos", &Movement::statusPos)
        .Field("hipJoint", &Movement::hipJoint)
        .Field("hip", &Movement::hip)
        .Field("manualBtn", &Movement::manualBtn)
        .Field("minimumCombatDistance", &Movement::minimumCombatDistance)
        .Field("timeToCheck", &Movement::timeToCheck)
        .Field("navAgent", &Movement::navAgent)
        .Field("navObstacle", &Movement::navObstacle)
        .Field("price", &Movement::price)
        .Field("deadEyes", &Movement::deadEyes)
        .Field("smr", &Movement::smr)
        .Field("matTeam1", &Movement::matTeam1)
        .Field("matTeam2", &Movement::matTeam2)
        .Field("matPoison", &Movement::matPoison)
        .Field("isLookingLeft", &Movement::isLookingLeft)
        .Field("angerEffect", &Movement::angerEffect)
        .Field("stunnedEffect", &Movement::stunnedEffect)
        .Field("reflectEffect", &Movement::reflectEffect)
        .Field("canReflect", &Movement::canReflect)
        .Field("reflectDamage", &Movement::reflectDamage)
        .Field("BurningEffect", &Movement::BurningEffect);
    registry.Register<CollisionChecker>();
    registry.Register<BoneCombiner>().Field("TargetMeshRenderer", &BoneCombiner::TargetMeshRenderer);
    registry.Register<Naked>().Field("isNoShirt", &Naked::isNoShirt).Field("isNoPants", &Naked::isNoPants);
    registry.Register<CopyLimb>()
        .Field("targetLimb", &CopyLimb::targetLimb)
        .Field("targetInitialRotation", &CopyLimb::targetInitialRotation);
    registry.Register<CharacterWalker>()
        .Field("speed", &CharacterWalker::speed)
        .Field("hipJoint", &CharacterWalker::hipJoint)
        .Field("hip", &CharacterWalker::hip)
        .Field("targetAnimator", &CharacterWalker::targetAnimator)
        .Field("target", &CharacterWalker::target)
        .Field("IsManual", &CharacterWalker::IsManual);
}

}  // namespace game
