#include "game/RegisterGameComponents.h"

#include "engine/animation/RegisterAnimationComponents.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/navigation/RegisterNavigationComponents.h"
#include "engine/physics/RegisterPhysicsComponents.h"
#include "engine/render/RegisterRenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/battle/RegisterBattleComponents.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/menus/RegisterMenuComponents.h"
#include "game/presentation/RegisterPresentationComponents.h"
#include "game/tutorial/RegisterTutorialComponents.h"
#include "game/weapons/RegisterWeaponComponents.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    engine::RegisterPhysicsComponents(registry);
    engine::RegisterNavigationComponents(registry);
    engine::render::RegisterRenderComponents(registry);
    engine::ui::RegisterUiComponents(registry);
    engine::RegisterAudioComponents(registry);
    engine::RegisterAnimationComponents(registry);
    RegisterCoreComponents(registry);
    RegisterPresentationComponents(registry);  // after the UI: labels and buttons extend UI types
    RegisterMenuComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterBattleComponents(registry);  // the units with it: the battle builds on them
    RegisterWeaponComponents(registry);  // above the units: every weapon and ability
}

}  // namespace game
