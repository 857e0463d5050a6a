#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/TemplateRef.h"

namespace game {

// One enemy of a campaign level: its catalogue faction and record name, and where it stands
// relative to the level object.
struct UnitAndPosition {
    int _unitFaction = 0;
    std::string _unitName;
    glm::vec3 _unitPos{0.0f};

    int UnitFaction() const { return _unitFaction; }
    const std::string& UnitName() const { return _unitName; }
    const glm::vec3& UnitPos() const { return _unitPos; }
    // The record's unit template, looked up afresh in the catalogue; nullptr when the entry
    // names no record.
    const engine::TemplateRef* Unit() const;
};

// On the root of a level template: the player's budget and the enemy army in creation order.
class LevelUnitAndPosData : public engine::Component {
public:
    RAGTAG_COMPONENT(LevelUnitAndPosData)

    float LevelMoney() const { return _levelMoney; }
    const std::vector<UnitAndPosition>& UnitAndPosArray() const { return _unitAndPosArray; }
    void SetUnitAndPosArray(std::vector<UnitAndPosition> value) { _unitAndPosArray = std::move(value); }

    float _levelMoney = 0.0f;
    std::vector<UnitAndPosition> _unitAndPosArray;
};

}  // namespace game
