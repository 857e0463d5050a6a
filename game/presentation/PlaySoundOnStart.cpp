#include "game/presentation/PlaySoundOnStart.h"

#include "game/presentation/AudioManager.h"

namespace game {

void PlaySoundOnStart::OnStart() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(audioName);
}

}  // namespace game
