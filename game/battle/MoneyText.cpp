/*
 * Turns a money amount into short text by printing two decimals and trimming.
 */
#include "game/battle/MoneyText.h"

#include <cstdio>

namespace game {

std::string MoneyText(float amount) {
    // Plain decimal form without trailing zeros: 150 -> "150", 12.5 -> "12.5".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(amount));
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // -0.001 prints as "-0.00" and trims to "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace game
