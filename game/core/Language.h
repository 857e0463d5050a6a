#pragma once

namespace game {

// Language of all texts. Texts are chosen by testing whether the value is 0: 0 shows the
// Chinese text, any other stored value the Indonesian one.
enum class Language : int { Chinese = 0, Indonesia = 1 };

}  // namespace game
