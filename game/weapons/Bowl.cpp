/*
 * Throws a burst at targets chosen once per attack. WhenAttack fills the list and starts the
 * routine, which launches and then waits after each throw. The hip position is read at the moment
 * of the throw, so a unit that has moved since is aimed at where it stands now.
 */
#include "game/weapons/Bowl.h"

#include <glm/vec3.hpp>

#include "engine/physics/Body.h"
#include "game/units/Battlefield.h"
#include "game/units/Movement.h"
#include "game/weapons/Throwable.h"

namespace game {

void Bowl::WhenAttack() {
    targetList.clear();
    Movement* owner = stats.Get();
    const Battlefield* battle = Battlefield::Current();
    if (owner && battle)
        for (Movement* target : battle->GetClosestTargets(owner, owner->currTeam, throwTimes, false))
            targetList.emplace_back(target);
    StartRoutine(ThrowBurst());
}

engine::Routine Bowl::ThrowBurst() {
    if (targetList.empty()) co_return;
    for (int i = 0; i < throwTimes; ++i) {
        // With 5 throws and 3 targets the indices run 0, 1, 2, 2, 2.
        const size_t idx = static_cast<size_t>(i) < targetList.size() ? static_cast<size_t>(i) : targetList.size() - 1;
        // A target gone since the list was taken is skipped at once.
        const Movement* target = targetList[idx].Get();
        if (!target || !target->hip) continue;
        LaunchProjectile(target->hip->Position() + glm::vec3(0.0f, AIM_RAISE, 0.0f));
        co_await engine::WaitSeconds{delayThrow};
    }
}

}  // namespace game
