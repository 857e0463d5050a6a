#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/scene/Decode.h"

namespace game {

// The two sides of a battle: the player's blue army and the red one. During a battle every
// object of a unit carries its side's name ("Team1", "Team2") as its tag.
enum class Teams { Team1 = 0, Team2 = 1 };

// The tags of the sides, by Teams value; also the names content writes for a Teams field.
inline constexpr std::array<std::string_view, 2> TEAM_TAGS{"Team1", "Team2"};

inline std::string_view TeamTag(Teams team) { return TEAM_TAGS[team == Teams::Team2 ? 1 : 0]; }

// The side a team text names: exactly a side's tag ("Team1", "Team2"), or nullopt for any
// other text (a caller picks its own fallback with value_or).
inline std::optional<Teams> TeamFromText(std::string_view text) {
    if (text == TeamTag(Teams::Team1)) return Teams::Team1;
    if (text == TeamTag(Teams::Team2)) return Teams::Team2;
    return std::nullopt;
}

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Teams> {
    static constexpr std::array<std::string_view, 2> names = game::TEAM_TAGS;
};
}  // namespace engine
