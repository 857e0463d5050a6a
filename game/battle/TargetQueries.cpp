#include "game/battle/TargetQueries.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/Entity.h"
#include "engine/scene/Random.h"
#include "game/units/Movement.h"

namespace game {

namespace {
using Units = std::vector<engine::Ref<Movement>>;

// Distances are measured at the hip, falling back to the entity's position for a unit without one.
glm::vec3 HipOf(const Movement& unit) { return unit.hip ? unit.hip->Position() : unit.GetEntity().WorldPosition(); }

// Whether a unit may be picked by a closest-target walk: alive, and for a friend search
// someone other than the asker who is hurt.
bool Qualifies(const Movement& unit, const Movement* self, bool isFriend) {
    if (unit.isDead) return false;
    return !isFriend || (&unit != self && unit.Health() < unit.realHealth);
}
}  // namespace

const Army* TargetQueries::EnemiesOf(Teams team) const {
    if (team == Teams::Team1) return &armies[static_cast<int>(Teams::Team2)];
    if (team == Teams::Team2) return &armies[static_cast<int>(Teams::Team1)];
    return nullptr;
}

const Army& TargetQueries::SearchedBy(Teams team, bool isFriend) const {
    // Worked through: Team1 seeking enemies is true != false, so Team2; Team1 seeking friends is
    // true != true, so Team1; Team2 seeking friends is false != true, so Team2.
    const Teams searched = (team == Teams::Team1) != isFriend ? Teams::Team2 : Teams::Team1;
    return armies[static_cast<int>(searched)];
}

std::vector<Movement*> TargetQueries::LivingEnemies(Teams team) const {
    std::vector<Movement*> living;
    const Army* army = EnemiesOf(team);
    if (!army) return living;
    for (const engine::Ref<Movement>& unit : army->units)
        if (unit && !unit->isDead) living.push_back(unit.Get());
    return living;
}

Movement* TargetQueries::GetClosestTarget(Movement* self, Teams team, bool isFriend) const {
    // Read in place: nothing below changes an army's list.
    const Units& army = SearchedBy(team, isFriend).units;
    Movement* result = self;
    float best = std::numeric_limits<float>::max();
    if (!self) return result;
    const glm::vec3 from = HipOf(*self);
    for (const engine::Ref<Movement>& unit : army) {
        if (!unit || !Qualifies(*unit, self, isFriend)) continue;
        const float d = glm::distance(HipOf(*unit), from);
        if (d < best) {
            best = d;
            result = unit.Get();
        }
    }
    return result;
}

std::vector<Movement*> TargetQueries::GetClosestTargets(Movement* self, Teams team, int /*totalTarget*/,
                                                        bool isFriend) const {
    const Units& army = SearchedBy(team, isFriend).units;
    std::vector<Movement*> result;
    if (!self) return result;
    float best = std::numeric_limits<float>::max();
    const glm::vec3 from = HipOf(*self);
    for (const engine::Ref<Movement>& unit : army) {
        if (!unit || !Qualifies(*unit, self, isFriend)) continue;
        const float d = glm::distance(HipOf(*unit), from);
        if (d < best) {
            best = d;
            result.push_back(unit.Get());
        }
    }
    return result;
}

Movement* TargetQueries::GetFurthestTarget(const engine::Body* self, Teams team) const {
    Movement* result = nullptr;
    // Starts below any distance, so an enemy at distance 0 can still be chosen.
    float best = std::numeric_limits<float>::lowest();
    const glm::vec3 from = self ? self->Position() : glm::vec3(0.0f);
    for (Movement* unit : LivingEnemies(team)) {
        const float d = glm::distance(HipOf(*unit), from);
        if (d > best) {
            best = d;
            result = unit;
        }
    }
    return result;
}

Movement* TargetQueries::GetRandomTarget(Teams team, engine::Random& random) const {
    const std::vector<Movement*> living = LivingEnemies(team);
    if (living.empty()) return nullptr;
    // The size is passed as the upper bound, so this relies on Range leaving it out. The empty
    // case has to return earlier, as no index would be valid.
    return living[static_cast<size_t>(random.Range(0, static_cast<int>(living.size())))];
}

std::optional<std::vector<Movement*>> TargetQueries::GetAllTarget(Teams team) const {
    std::vector<Movement*> living = LivingEnemies(team);
    if (living.empty()) return std::nullopt;
    return living;
}

}  // namespace game
