#include "game/StartServices.h"

#include "game/core/Database.h"
#include "game/presentation/AudioManager.h"
#include "game/units/UnitDataManager.h"

namespace game {

void StartServices() {
    // The first one made also makes the persistent container it hangs below.
    Database::Ensure();
    AudioManager::Ensure();
    UnitDataManager::Ensure();
}

}  // namespace game
