#include "game/battle/BattleTally.h"

#include <algorithm>

#include "game/units/Combatant.h"
#include "game/units/Movement.h"
#include "game/units/UnitData.h"

namespace game {

namespace {
size_t SideIndex(Teams team) { return team == Teams::Team2 ? 1 : 0; }
}  // namespace

void BattleTally::Begin(const std::array<Army, 2>& armies) {
    Stop();
    types.clear();
    sides = {};
    fighters.clear();
    fighterOf.clear();
    for (size_t side = 0; side < armies.size(); ++side) {
        const Teams team = side == 0 ? Teams::Team1 : Teams::Team2;
        for (const engine::Ref<Movement>& ref : armies[side].units) {
            Movement* unit = ref.Get();
            if (!unit || unit->IsDead()) continue;
            const UnitData* record = unit->currentUnitData.Get();
            const std::string name = record ? record->Name() : unit->GetEntity().Name();
            auto it = std::find_if(types.begin(), types.end(),
                                   [&](const TypeFigures& t) { return t.team == team && t.type == name; });
            if (it == types.end())
                it = types.insert(
                    types.end(),
                    TypeFigures{
                        .team = team, .type = name, .shownNames = record ? record->names : std::vector<std::string>{}});
            ++it->fielded;
            ++sides[side].fielded;
            sides[side].cost += record ? record->price : 0.0f;
            const size_t index = fighters.size();
            fighters.push_back(Fighter{.team = team, .type = static_cast<size_t>(it - types.begin())});
            fighterOf[unit] = index;
            listening.push_back(unit->HurtEvent().Subscribe([this, index](const Hurt& hurt) { OnHurt(index, hurt); }));
            listening.push_back(unit->DeathEvent().Subscribe([this, index] { OnDeath(index); }));
        }
    }
}

void BattleTally::Stop() { listening.clear(); }

void BattleTally::OnDeath(size_t victim) {
    const Fighter& who = fighters[victim];
    ++sides[SideIndex(who.team)].lost;
    ++types[who.type].lost;
    if (!who.killedByEnemy) ++sides[SideIndex(who.team)].lostToOther;
}

void BattleTally::OnHurt(size_t victim, const Hurt& hurt) {
    Fighter& who = fighters[victim];
    SideFigures& side = sides[SideIndex(who.team)];
    const auto maker = hurt.by ? fighterOf.find(hurt.by) : fighterOf.end();
    if (maker == fighterOf.end() || fighters[maker->second].team == who.team) {
        side.damageByOther += hurt.health;
        return;
    }
    TypeFigures& type = types[fighters[maker->second].type];
    type.damage += hurt.health;
    if (!hurt.killed) return;
    ++type.kills;
    who.killedByEnemy = true;
}

const BattleTally::TypeFigures* BattleTally::Best() const {
    const TypeFigures* best = nullptr;
    for (const TypeFigures& t : types) {
        if (t.damage <= 0.0f && t.kills == 0) continue;
        if (!best || t.damage > best->damage || (t.damage == best->damage && t.kills > best->kills)) best = &t;
    }
    return best;
}

}  // namespace game
