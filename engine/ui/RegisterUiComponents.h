#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Registers every UI component with its content fields, so menu scenes are authored as JSON:
// UiCanvas, UiRect, UiCanvasGroup, UiImage, UiText, UiButton, UiSlider, UiJoystick,
// UiScrollArea, UiGridLayout. Fields keep their C++ names.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
