#include "game/StartServices.h"

#include "game/core/Database.h"
#include "game/core/DontDestroy.h"
#include "game/presentation/AudioManager.h"
#include "game/units/UnitDataManager.h"

namespace game {

void StartServices() {
    DontDestroy::Ensure();
    Database::Ensure();
    AudioManager::Ensure();
    UnitDataManager::Ensure();
}

}  // namespace game
