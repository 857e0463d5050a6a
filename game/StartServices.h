#pragma once

namespace game {

// Makes the game's services in the running world, in a fixed order: the database (it reads the
// preference store; the persistent container comes with it), the sound manager and the unit
// catalogue. Called once where a world boots, before its first scene loads; every other part
// of the game only finds them (Singleton<T>::Instance). Those already made are kept.
void StartServices();

}  // namespace game
