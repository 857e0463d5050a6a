/*
 * Applies the stored quality and mutes at once, then waits in a routine before loading the next
 * scene.
 */
#include "game/menus/SplashScreen.h"

#include "engine/scene/World.h"
#include "game/presentation/StoredSettings.h"

namespace game {

void SplashScreen::OnStart() {
    ApplyStoredQualityAndMutes(GetWorld());
    StartRoutine(ShowThenContinue());
}

engine::Routine SplashScreen::ShowThenContinue() {
    co_await engine::WaitSeconds{duration};
    GetWorld().LoadScene(nextScene);
}

}  // namespace game
