// How units find each other: one linear pass over a snapshot of one army per query.

#include <limits>

#include <glm/geometric.hpp>

#include "engine/physics/Body.h"
#include "engine/scene/World.h"
#include "game/battle/BattleSystem.h"
#include "game/units/Movement.h"

namespace game {

namespace {
using Army = std::vector<engine::Ref<Movement>>;

glm::vec3 HipOf(const Movement& unit) { return unit.hip ? unit.hip->Position() : unit.GetEntity().WorldPosition(); }

// The other army of an asker on `team`; an asker on neither side has no enemies.
const Army* EnemiesOf(Teams team, const Army& team1, const Army& team2) {
    if (team == Teams::Team1) return &team2;
    if (team == Teams::Team2) return &team1;
    return nullptr;
}

// The living enemies, in list order.
std::vector<Movement*> LivingEnemies(Teams team, const Army& team1, const Army& team2) {
    std::vector<Movement*> living;
    const Army* army = EnemiesOf(team, team1, team2);
    if (!army) return living;
    const Army snapshot = *army;
    for (const engine::Ref<Movement>& unit : snapshot)
        if (unit && !unit->isDead) living.push_back(unit.Get());
    return living;
}

// Whether a unit may be picked by a closest-target walk: alive, and for a friend search
// someone other than the asker who is hurt.
bool Qualifies(const Movement& unit, const Movement* self, bool isFriend) {
    if (unit.isDead) return false;
    return !isFriend || (&unit != self && unit.Health() < unit.realHealth);
}
}  // namespace

Movement* BattleSystem::GetClosestTarget(Movement* _self, Teams _team, bool isFriend) const {
    const bool own = isFriend;
    const Army army = (_team == Teams::Team1) != own ? Team2Stats : Team1Stats;
    Movement* result = _self;
    float best = std::numeric_limits<float>::max();
    if (!_self) return result;
    const glm::vec3 from = HipOf(*_self);
    for (const engine::Ref<Movement>& unit : army) {
        if (!unit || !Qualifies(*unit, _self, isFriend)) continue;
        const float d = glm::distance(HipOf(*unit), from);
        if (d < best) {
            best = d;
            result = unit.Get();
        }
    }
    return result;
}

std::vector<Movement*> BattleSystem::GetClosestTargets(Movement* _self, Teams _team, int /*totalTarget*/,
                                                       bool isFriend) const {
    const Army army = (_team == Teams::Team1) != isFriend ? Team2Stats : Team1Stats;
    std::vector<Movement*> result;
    if (!_self) return result;
    float best = std::numeric_limits<float>::max();
    const glm::vec3 from = HipOf(*_self);
    for (const engine::Ref<Movement>& unit : army) {
        if (!unit || !Qualifies(*unit, _self, isFriend)) continue;
        const float d = glm::distance(HipOf(*unit), from);
        if (d < best) {
            best = d;
            result.push_back(unit.Get());
        }
    }
    return result;
}

Movement* BattleSystem::GetFurthestTarget(const engine::Body* _self, Teams _team) const {
    Movement* result = nullptr;
    float best = std::numeric_limits<float>::lowest();
    const glm::vec3 from = _self ? _self->Position() : glm::vec3(0.0f);
    for (Movement* unit : LivingEnemies(_team, Team1Stats, Team2Stats)) {
        const float d = glm::distance(HipOf(*unit), from);
        if (d > best) {
            best = d;
            result = unit;
        }
    }
    return result;
}

Movement* BattleSystem::GetRandomTarget(Teams _team) const {
    const std::vector<Movement*> living = LivingEnemies(_team, Team1Stats, Team2Stats);
    if (living.empty()) return nullptr;
    return living[static_cast<size_t>(GetWorld().random.Range(0, static_cast<int>(living.size())))];
}

std::optional<std::vector<Movement*>> BattleSystem::GetAllTarget(Teams _team) const {
    std::vector<Movement*> living = LivingEnemies(_team, Team1Stats, Team2Stats);
    if (living.empty()) return std::nullopt;
    return living;
}

}  // namespace game
