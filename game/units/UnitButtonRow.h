#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"

namespace engine::ui {
class UiImage;
}  // namespace engine::ui

namespace game {

class UnitData;

// What the battle's unit bar and the menu's unit encyclopaedia share: faction tabs over a row
// of unit icon buttons, one button per type of the chosen faction, the chosen one lit.
namespace UnitButtonRow {

using Images = std::vector<engine::Ref<engine::ui::UiImage>>;

// How a faction tab looks: its sprite (empty keeps the authored one) and its tint.
struct TabLook {
    std::string_view sprite;
    glm::vec4 color{1.0f};
};

// Gives tab `index` the `on` look and every other tab the `off` look.
void MarkTabs(const Images& tabs, int index, const TabLook& on, const TabLook& off);
// A row's types in button order, each reading as none once its record is gone (the catalogue
// rebuilt), so a row may be held across frames.
using Types = std::vector<engine::Ref<const UnitData>>;

// The types of faction `index` (0-6, the secret one last) in button order (a dangling record
// reads as none); none for any other index or without a catalogue.
std::optional<Types> FactionTypes(int index);
// Puts types[i]'s icon on button i and shows it; hides the buttons without a type. What is
// shown or hidden is the button's tile: the clickable holding the icon, else the icon itself.
void ShowIcons(const Images& buttons, const Types& types);
// Dims every button to half alpha and lights button `index` (none when out of range).
void LightButton(const Images& buttons, int index);

}  // namespace UnitButtonRow

}  // namespace game
