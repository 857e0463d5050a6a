#pragma once

#include <optional>
#include <vector>

#include "game/units/Teams.h"

namespace engine {
class Body;
class Entity;
namespace ui {
class UiJoystick;
}
}  // namespace engine

namespace game {

class Movement;

// What a unit may ask of the battle it stands in: targets, the round's death count, whether
// the round is over and the joystick of manual control. The battle controller implements it;
// units never see more of the battle than this.
class Battlefield {
public:
    // How Current() finds the running battle; nullptr outside one.
    using Finder = Battlefield* (*)();

    virtual ~Battlefield() = default;

    // The battle of the running world, or nullptr outside a battle (or before the battle's side
    // has installed its finder). A lookup of what the battle registered, never a search: units
    // ask it every physics step.
    static Battlefield* Current();
    // Installed once by the battle's side when it registers its components.
    static void SetFinder(Finder finder);

    // The nearest living enemy of a unit on `team` (a hurt friend other than itself with
    // `isFriend`); the asker itself when there is none.
    virtual Movement* GetClosestTarget(Movement* self, Teams team, bool isFriend) const = 0;
    // Each unit that was nearer than every one before it, in list order.
    virtual std::vector<Movement*> GetClosestTargets(Movement* self, Teams team, int totalTarget,
                                                     bool isFriend) const = 0;
    // The living enemy farthest from `self` (a body; none: the world origin), or nullptr.
    virtual Movement* GetFurthestTarget(const engine::Body* self, Teams team) const = 0;
    // A living enemy drawn from the world's random generator, or nullptr.
    virtual Movement* GetRandomTarget(Teams team) const = 0;
    // The living enemies in list order; nullopt when there are none.
    virtual std::optional<std::vector<Movement*>> GetAllTarget(Teams team) const = 0;

    // A unit of `team` died: counted for the round.
    virtual void IncreaseDeadCounter(Teams team) = 0;
    // How many units of `team` have died this round.
    virtual int DeadCounter(Teams team) const = 0;
    // A blue unit died: its entry in the manual-control list (may be none) greys out, and
    // manual control or the follow camera leave it.
    virtual void SetManualButtonDead(engine::Entity* button, Movement* unit) = 0;
    // Puts the camera back at its home mark at once (it flew out of the arena).
    virtual void ReturnCamera() = 0;
    // True from the end of a round until the next placement phase.
    virtual bool IsRoundFinished() const = 0;
    // The joystick that walks a unit under manual control; nullptr when the screen has none.
    virtual engine::ui::UiJoystick* GameJoystick() const = 0;
};

}  // namespace game
