#include "game/menus/RegisterMenuComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/menus/SplashScreen.h"

namespace game {

void RegisterMenuComponents(engine::ComponentRegistry& registry) {
    registry.Register<SplashScreen>()
        .Field("duration", &SplashScreen::duration)
        .Field("nextScene", &SplashScreen::nextScene);
}

}  // namespace game
