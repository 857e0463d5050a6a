/*
 * Ties tweens to their entity's lifetime by cancelling those it owns on destruction.
 */
#include "game/presentation/CancelTweenOnDestroy.h"

#include "engine/scene/Entity.h"
#include "engine/tween/TweenSystem.h"

namespace game {

void CancelTweenOnDestroy::OnDestroy() { engine::Tweens(GetWorld()).CancelOwnedBy(GetEntity(), false); }

}  // namespace game
