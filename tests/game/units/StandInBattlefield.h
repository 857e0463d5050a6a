#pragma once

// A battle that answers every question a unit may ask with "nothing": no targets, no deaths,
// a round that never ends. Tests derive from it and answer what they look at.

#include <optional>
#include <vector>

#include "game/units/Battlefield.h"

namespace units_test {

class StandInBattlefield : public game::Battlefield {
public:
    using Movement = game::Movement;
    using Teams = game::Teams;

    Movement* GetClosestTarget(Movement*, Teams, bool) const override { return nullptr; }
    std::vector<Movement*> GetClosestTargets(Movement*, Teams, int, bool) const override { return {}; }
    Movement* GetFurthestTarget(const engine::Body*, Teams) const override { return nullptr; }
    Movement* GetRandomTarget(Teams) const override { return nullptr; }
    std::optional<std::vector<Movement*>> GetAllTarget(Teams) const override { return std::nullopt; }
    void IncreaseDeadCounter(Teams) override {}
    int DeadCounter(Teams) const override { return 0; }
    void SetManualButtonDead(engine::Entity*, Movement*) override {}
    void ReturnCamera() override {}
    bool IsRoundFinished() const override { return false; }
    engine::ui::UiJoystick* GameJoystick() const override { return nullptr; }
};

}  // namespace units_test
