#pragma once

#include <string>

namespace game {

// Money as the player reads it: the plain decimal form without trailing zeros
// (150 -> "150", 12.5 -> "12.5"), to the cent.
std::string MoneyText(float amount);

}  // namespace game
