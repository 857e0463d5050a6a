#include "game/presentation/PlaySoundOnStart.h"

#include "game/presentation/AudioManager.h"

namespace game {

void PlaySoundOnStart::OnStart() { AudioManager::PlayAuthored(audioName); }

}  // namespace game
