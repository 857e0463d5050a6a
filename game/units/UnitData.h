#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"
#include "game/units/UnitDataManager.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// One unit type: its price, combat statistics, targeting, pictures, texts and the template
// spawned for it. Authored as a template "UnitData/<name>" whose root entity's name is the
// unit's name (the key of every look-up); the catalogue holds the copies.
class UnitData : public engine::Component {
public:
    RAGTAG_COMPONENT(UnitData)

    // The record's position in its faction array (set at start-up; secret records keep theirs).
    int UnitIndex() const { return _unitIndex; }
    void SetUnitIndex(int value) { _unitIndex = value; }
    // The asset name: the record entity's name (the key of every look-up, never shown).
    const std::string& Name() const;
    // The name a player reads in `language` (an index of `names`; past its end, its last
    // text); the asset name when the record has no names.
    const std::string& ShownName(size_t language) const;

    float price = 0.0f;  // 0: not available yet (buttons show no price and refuse it)
    int health = 0;
    float movementSpeed = 20.0f;  // walking-force factor, clamped to [18, 50] when applied
    float atkDamage = 0.0f;
    float knockbackForce = 1000.0f;
    float swingForce = 1000.0f;
    float atkCooldown = 0.0f;
    float minimumCombatDistance = 2.0f;  // hip distance below which the unit stops and attacks
    UnitDataManager::SpeedType speed = UnitDataManager::SpeedType::Slow;
    UnitDataManager::TargetType targetType = UnitDataManager::TargetType::Closest;
    UnitDataManager::RangeType attackRange = UnitDataManager::RangeType::Melee;
    std::vector<std::string> names;     // per language, as the encyclopaedia shows it
    std::vector<std::string> specials;  // per language; empty: no special ability
    bool canAttackDirectly = false;
    bool isDetachedWhenDead = false;
    std::string unitImage;  // portrait PNG (content-relative)
    std::string unitIcon;   // purchase-button PNG (content-relative)
    engine::TemplateRef unitPrefab;
    bool canManual = false;
    int isSecret = 0;  // 1-5: which saved secret flag unlocks it
    bool isUnlocked = true;
    std::vector<std::string> SecretText;  // per language; shown while a secret unit is locked

    // What the unit fights with: the weapon or ability family of its template ("Sword",
    // "Bow", "Healer", ...). Read by the content check and the unit panel.
    std::string weaponFamily;

private:
    friend void RegisterUnitComponents(engine::ComponentRegistry&);
    int _unitIndex = 0;
};

}  // namespace game
