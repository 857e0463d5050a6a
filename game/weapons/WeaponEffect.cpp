#include "game/weapons/WeaponEffect.h"

#include "engine/scene/World.h"
#include "game/units/Combatant.h"

namespace game {

void WeaponEffect::ApplyEffect(Combatant& mov, Combatant* by) {
    if (IsStun && GetWorld().random.Value() < stunChange) mov.SetStunDuration(stunDuration);
    if (IsBurn) mov.SetBurnDuration(burnDuration, by);
}

}  // namespace game
