#include "game/weapons/Bowl.h"

#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "game/units/Combatant.h"
#include "game/weapons/Throwable.h"

namespace game {

void Bowl::WhenAttack() {
    targetList.clear();
    if (Combatant* owner = stats.Get())
        for (Combatant* target : owner->ClosestEnemies(throwTimes)) targetList.emplace_back(target);
    StartRoutine(ThrowBurst());
}

engine::Routine Bowl::ThrowBurst() {
    if (targetList.empty()) co_return;
    for (int i = 0; i < throwTimes; ++i) {
        const size_t idx = static_cast<size_t>(i) < targetList.size() ? static_cast<size_t>(i) : targetList.size() - 1;
        // A target gone since the list was taken is skipped at once.
        const Combatant* target = targetList[idx].Get();
        const engine::Body* hip = target ? target->Hip() : nullptr;
        if (!hip) continue;
        LaunchProjectile(hip->Position() + glm::vec3(0.0f, AIM_RAISE, 0.0f));
        co_await engine::WaitSeconds{delayThrow};
    }
}

}  // namespace game
