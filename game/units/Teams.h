#pragma once

#include <array>
#include <string_view>

#include "engine/scene/Decode.h"

namespace game {

// The two sides of a battle: the player's blue army and the red one. During a battle every
// object of a unit carries its side's name ("Team1", "Team2") as its tag.
enum class Teams { Team1 = 0, Team2 = 1 };

inline std::string_view TeamTag(Teams team) { return team == Teams::Team1 ? "Team1" : "Team2"; }

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Teams> {
    static constexpr std::array<std::string_view, 2> names{"Team1", "Team2"};
};
}  // namespace engine
