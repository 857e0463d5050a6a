#include "game/menus/SplashScreen.h"

#include "engine/scene/World.h"
#include "game/core/Database.h"

namespace game {

void SplashScreen::OnStart() {
    Database::Instance();
    StartRoutine(ShowThenContinue());
}

engine::Routine SplashScreen::ShowThenContinue() {
    co_await engine::WaitSeconds{duration};
    GetWorld().LoadScene(nextScene);
}

}  // namespace game
