#pragma once

#include <string_view>

// Entity tags and entity names that content gives fixed meanings, spelled once. The two side
// tags ("Team1", "Team2") live with the Teams enumeration in game/units/Teams.h.
namespace game::tags {

// Scenery: the ground, walls and props. Projectiles hang in it; blasts are not set off by it.
inline constexpr std::string_view UNTAGGED = "Untagged";
// Shields and other reflectors: swings and projectiles pass through them.
inline constexpr std::string_view REFLECT = "Reflect";
// A flying projectile: other projectiles and dropped objects ignore it.
inline constexpr std::string_view PROJECTILES = "Projectiles";

}  // namespace game::tags

namespace game::names {

// Scene sensors (an entity name, not a tag): projectiles fly through them and dropped
// objects ignore their touches.
inline constexpr std::string_view CHECK = "Check";

}  // namespace game::names
