#pragma once

#include <array>
#include <string_view>

namespace game {

// The name of one entry of the audio manager's catalogue (content/templates/Managers/
// AudioManager.json). Made only explicitly, so code names its sounds through the constants
// below and a misspelt name cannot reach the audio manager unnoticed.
class SoundName {
public:
    constexpr explicit SoundName(std::string_view text) : text(text) {}
    constexpr std::string_view Text() const { return text; }
    constexpr bool operator==(const SoundName&) const = default;

private:
    std::string_view text;
};

// Every sound the game's code plays by name. A test checks each one against the catalogue.
namespace sound {
inline constexpr SoundName BGM{"bgm"};        // the menu's music
inline constexpr SoundName CLICK{"click"};    // a button or a key that acts
inline constexpr SoundName SPAWN{"spawn"};    // a unit placed; a setting confirmed
inline constexpr SoundName FIST{"fist"};      // a placed unit taken back
inline constexpr SoundName DUCK{"duck"};      // a refusal shown in the battle's banner
inline constexpr SoundName TERIAK{"teriak"};  // a unit that is not in the game yet
inline constexpr SoundName WIN{"win"};        // a round won
inline constexpr SoundName LOSE{"lose"};      // a round lost

inline constexpr std::array ALL{BGM, CLICK, SPAWN, FIST, DUCK, TERIAK, WIN, LOSE};
}  // namespace sound

}  // namespace game
