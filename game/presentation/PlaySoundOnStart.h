#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// Plays one catalogue sound through the audio manager when its scene starts (a scene's music).
class PlaySoundOnStart : public engine::Component {
public:
    RAGTAG_COMPONENT(PlaySoundOnStart)

    std::string audioName;

    void OnStart() override;
};

}  // namespace game
