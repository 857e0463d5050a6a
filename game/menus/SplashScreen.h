#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace game {

// The start-up scene's behaviour: brings the game services up (so saved settings apply from
// the first frame), shows the splash for `duration` seconds, then loads `nextScene`.
class SplashScreen : public engine::Component {
public:
    RAGTAG_COMPONENT(SplashScreen)

    float duration = 1.5f;               // seconds of game time
    std::string nextScene = "mainmenu";  // a name from the scene list

    void OnStart() override;

private:
    engine::Routine ShowThenContinue();
};

}  // namespace game
