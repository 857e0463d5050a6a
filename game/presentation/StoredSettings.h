#pragma once

#include <string_view>

#include "game/core/Language.h"

namespace engine {
class World;
}  // namespace engine

namespace game {

// Brings the renderer and the mixer in line with the settings Database holds (the stored ones,
// or a quality the command line chose for this run): the picture quality reaches the render
// settings and the music and effects switches the audio manager. A quality outside 0..2 changes
// nothing. Called wherever the game may start (the start-up splash, a battle scene, the menu);
// makes Database and the audio manager if needed.
void ApplyStoredQualityAndMutes(engine::World& world);

// The name a language goes by on screen and in the log: "中文" for 0, "Bahasa Indonesia" else.
std::string_view LanguageName(Language language);

}  // namespace game
