#pragma once

#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/units/Teams.h"
#include "game/units/UnitDataManager.h"

namespace engine {
class Body;
class BoxCollider;
class SteadyForce;
class DriveJoint;
class Entity;
namespace render {
class MeshRenderer;
}
}  // namespace engine

namespace game {

class UnitData;

// The controller on the root of every unit. It takes its statistics from its catalogue
// record, stands frozen in standby until the battle starts, and carries the side, health and
// body parts that the battle, the target queries and every weapon address. Walking, targeting
// in battle, damage and status effects build on this.
class Movement : public engine::Component {
public:
    RAGTAG_COMPONENT(Movement)

    static constexpr float MAXIMUM_SPEED = 50.0f;
    static constexpr float MINIMUM_SPEED = 18.0f;

    // --- authored on the unit template ---
    std::string unitDataName;                       // the catalogue record's name; resolved at creation
    bool isStandby = true;                          // frozen: placed but not fighting
    engine::Ref<engine::Entity> statusPos;          // anchor above the unit for effects
    engine::Ref<engine::DriveJoint> hipJoint;       // the hip's joint; its target turns the unit
    engine::Ref<engine::Body> hip;                  // the pelvis; distances are measured here
    engine::Ref<engine::render::MeshRenderer> smr;  // the renderer owning the body's material slots
    engine::render::Material matTeam1;              // blue team look (slots 0-2)
    engine::render::Material matTeam2;              // red team look

    // --- state ---
    UnitData* currentUnitData = nullptr;  // the record (lives as long as the catalogue)
    engine::Ref<Movement> currentTarget;
    float minimumCombatDistance = 3.0f;
    UnitDataManager::RangeType rangeAttack = UnitDataManager::RangeType::Melee;
    UnitDataManager::TargetType targetType = UnitDataManager::TargetType::Closest;
    bool canManual = true;
    bool isDead = false;
    float price = 100.0f;
    float realHealth = 0.0f;
    Teams currTeam = Teams::Team1;
    bool isLookingLeft = false;  // starts turned by 180 degrees (red units)

    float Health() const { return _health; }
    void SetHealth(float value) { _health = value; }
    float MoveSpeed() const { return _moveSpeed; }
    void SetMoveSpeed(float value);

    // Resolves the record by name (the catalogue's look-up) so the values are there at once.
    void OnCreate() override;
    // Applies the record, records the full health, finds the placement box, turns a red unit
    // round, holds the body still while in standby.
    void OnStart() override;
    // Wakes the unit for battle (its side is set already): body let go, full health, placement
    // box off, first target picked.
    void SetUp();
    // Picks a target by the unit's targeting mode through the battle's target queries.
    void ChangeTarget();
    // Puts the team look into the body's slots 0, 1 and 2.
    void ChangeColour();

private:
    void SetUnitData();
    // Holds every body of the unit still (standby), or lets go.
    void HoldBody(bool value);

    float _health = 0.0f;
    float _moveSpeed = MINIMUM_SPEED;
    engine::Ref<engine::BoxCollider> boxColl;
};

}  // namespace game
