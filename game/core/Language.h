#pragma once

namespace game {

// Language of all texts. Texts are chosen by testing whether the value is 0: 0 shows the
// first-language text, any other stored value the Indonesian one.
enum class Language : int { English = 0, Indonesia = 1 };

}  // namespace game
