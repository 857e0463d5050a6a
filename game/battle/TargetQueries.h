#pragma once

#include <array>
#include <optional>
#include <vector>

#include "game/battle/Army.h"
#include "game/units/Teams.h"

namespace engine {
class Body;
class Random;
}  // namespace engine

namespace game {

class Movement;

// How units find each other: one linear pass over a snapshot of one army per query. Built
// over the battle's two armies for the length of a call.
class TargetQueries {
public:
    explicit TargetQueries(const std::array<Army, 2>& armies) : armies(armies) {}

    // The nearest living enemy of `self` on `team`, or with `isFriend` the nearest hurt friend
    // other than itself; `self` when there is none.
    Movement* GetClosestTarget(Movement* self, Teams team, bool isFriend) const;
    // Each unit nearer than every one before it, in list order (the count asked for does not
    // limit it); empty without an asker.
    std::vector<Movement*> GetClosestTargets(Movement* self, Teams team, int totalTarget, bool isFriend) const;
    // The living enemy farthest from the body (none: the origin); the earlier one of a tie.
    Movement* GetFurthestTarget(const engine::Body* self, Teams team) const;
    // A living enemy drawn from `random`, or nullptr.
    Movement* GetRandomTarget(Teams team, engine::Random& random) const;
    // The living enemies in list order; nullopt when there are none.
    std::optional<std::vector<Movement*>> GetAllTarget(Teams team) const;

private:
    // The enemy army of an asker on `team`; an asker on neither side has none.
    const Army* EnemiesOf(Teams team) const;
    // The army searched by a closest-target walk: the enemies, or the own side for a friend.
    const Army& SearchedBy(Teams team, bool isFriend) const;
    std::vector<Movement*> LivingEnemies(Teams team) const;

    const std::array<Army, 2>& armies;
};

}  // namespace game
