/*
 * Checks that the UI components can be written as JSON by type name and arrive with their fields
 * set. The test writes a menu template into a temporary content folder, registers the UI
 * components with a world, loads the template and builds its entities. It then walks the tree by
 * path and compares fields covering vectors, colours, enums, text and references to other
 * entities. No frame is run, so what it reads is the state right after building.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateBuilder.h"
#include "engine/scene/World.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"
#include "support/TempContent.h"

using namespace engine::ui;

namespace {

TEST(UiRegistration, AMenuIsAuthoredAsJson) {
    testing_support::TempFolder content;
    content.Write("scenes/scenes.json", R"({"scenes": []})");
    content.Write("templates/ui/Menu.json", R"({"root": {"name": "Canvas",
      "components": [{"type": "UiCanvas", "designSize": [1280, 720], "sortOrder": 3}],
      "children": [
        {"name": "Panel", "components": [
           {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-40, -40]},
           {"type": "UiCanvasGroup", "alpha": 0.5, "pointerEnabled": false},
           {"type": "UiImage", "color": "#ff8000", "cornerRadius": 24, "fillKind": "Radial", "fillFraction": 0.4,
            "shadowColor": [0, 0, 0, 0.5]}],
         "children": [
           {"name": "Play", "components": [
              {"type": "UiRect", "size": [300, 90], "anchorOffset": [0, 50]},
              {"type": "UiImage", "catchesPointer": false},
              {"type": "UiButton", "targetImage": "Panel/Play", "pressTint": "#808080"}],
            "children": [{"name": "Label", "components": [
              {"type": "UiRect"}, {"type": "UiText", "text": "开始", "fontSize": 48, "alignment": "TopLeft",
               "outlineWidth": 3, "color": "#ffffff"}]}]},
           {"name": "Volume", "components": [
              {"type": "UiRect"}, {"type": "UiSlider", "rangeMax": 10, "value": 4, "wholeSteps": true,
               "direction": "BottomToTop", "handleKnob": "Panel/Volume/Handle"}],
            "children": [{"name": "Handle", "components": [{"type": "UiRect"}]}]},
           {"name": "Stick", "components": [
              {"type": "UiRect"}, {"type": "UiJoystick", "keys": "Arrows", "axes": "Vertical"}]}
         ]}
      ]}})");
    engine::WorldConfig config;
    config.contentDir = content.Path();
    engine::World world(config);
    // Has to come before the template is built: the registry is what ties names such as "UiRect"
    // to component types.
    RegisterUiComponents(world.Registry());
    engine::TemplateLoad load = world.GetResources().TryLoad("ui/Menu");
    // An assertion and not an expectation, because the value is dereferenced below; the loader's
    // own message is printed on failure.
    ASSERT_NE(load.value, nullptr) << load.error;
    std::string error;
    engine::Entity* root = engine::BuildTemplate(world, *load.value, nullptr, error);
    ASSERT_NE(root, nullptr) << error;

    EXPECT_EQ(root->GetComponent<UiCanvas>()->designSize, glm::vec2(1280, 720));
    EXPECT_EQ(root->GetComponent<UiCanvas>()->sortOrder, 3);
    engine::Entity* panel = root->Find("Panel");
    // The anchors span the whole canvas, so a negative size is an inset: at the design size the
    // panel is 1280 - 40 = 1240 by 680 units.
    EXPECT_EQ(panel->GetComponent<UiRect>()->size, glm::vec2(-40, -40));
    EXPECT_FALSE(panel->GetComponent<UiCanvasGroup>()->pointerEnabled);
    const UiImage* image = panel->GetComponent<UiImage>();
    // Hex pairs are divided by 255: ff gives 1 and 80 gives 128/255. A colour without an alpha
    // pair is opaque.
    EXPECT_EQ(image->color, glm::vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(image->fillKind, UiFillKind::Radial);
    EXPECT_FLOAT_EQ(image->fillFraction, 0.4f);
    EXPECT_FLOAT_EQ(image->shadowColor.a, 0.5f);
    engine::Entity* play = root->Find("Panel/Play");
    EXPECT_FALSE(play->GetComponent<UiImage>()->catchesPointer);
    // "Panel/Play" is a path from the template's root, not from the button, and resolves to the
    // image on that entity.
    EXPECT_EQ(play->GetComponent<UiButton>()->TargetImage(), play->GetComponent<UiImage>());
    EXPECT_FLOAT_EQ(play->GetComponent<UiButton>()->pressTint.r, 128.0f / 255.0f);
    const UiText* label = root->Find("Panel/Play/Label")->GetComponent<UiText>();
    EXPECT_EQ(label->text, "开始");
    EXPECT_EQ(label->alignment, UiTextAlign::TopLeft);
    EXPECT_FALSE(label->catchesPointer);  // texts let the pointer through unless told
    const UiSlider* slider = root->Find("Panel/Volume")->GetComponent<UiSlider>();
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
    EXPECT_EQ(slider->direction, UiSliderDirection::BottomToTop);
    // The value 4 in a range up to 10 puts the handle at 0.4, on y because the slider runs from
    // bottom to top. The handle is a child listed after the slider in the JSON, so the reference
    // has to be resolved once the child exists.
    EXPECT_FLOAT_EQ(root->Find("Panel/Volume/Handle")->GetComponent<UiRect>()->anchorMin.y, 0.4f);
    const UiJoystick* stick = root->Find("Panel/Stick")->GetComponent<UiJoystick>();
    // Enum fields are written as their value's name, here "Arrows" and "Vertical".
    EXPECT_EQ(stick->keys, UiJoystickKeys::Arrows);
    EXPECT_EQ(stick->axes, UiJoystickAxes::Vertical);
}

}  // namespace
