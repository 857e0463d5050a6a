/*
 * Binds members of the UI components to the names that scene content uses for them. Each component
 * type gets one chain: the registry hands back a field table, and every link adds a name with a
 * pointer to the member behind it. Graphics first pass their table through a shared helper, then
 * go on with their own fields. Run-time state such as a button's current tint stays out of the
 * tables.
 */
#include "engine/ui/RegisterUiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiSlider.h"
#include "engine/ui/UiText.h"

namespace engine::ui {

namespace {

// The fields every graphic shares.
template <class T>
FieldTable<T, ComponentType> GraphicFields(FieldTable<T, ComponentType> table) {
    // The template keyword is needed because the type of table depends on T. The member types are
    // spelled out since &T::color has a base class's pointer type when color is inherited.
    // Returning the table lets the caller keep chaining.
    return table.template Field<glm::vec4>("color", &T::color)
        .template Field<bool>("catchesPointer", &T::catchesPointer);
}

}  // namespace

// The strings are separate from the members: renaming a member in C++ leaves its content name
// alone, while changing a string stops it matching scenes already written. A new member needs a
// line here before content can set it by name.
void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<UiCanvas>()
        .Field("designSize", &UiCanvas::designSize)
        .Field("widthHeightBlend", &UiCanvas::widthHeightBlend)
        .Field("sortOrder", &UiCanvas::sortOrder);
    // anchorOffset is also what TweenSystem::MoveAnchored drives, so the authored value is where
    // such a tween starts if nothing has moved the rectangle before.
    registry.Register<UiRect>()
        .Field("anchorMin", &UiRect::anchorMin)
        .Field("anchorMax", &UiRect::anchorMax)
        .Field("pivot", &UiRect::pivot)
        .Field("anchorOffset", &UiRect::anchorOffset)
        .Field("size", &UiRect::size);
    // pressable works on the whole subtree: a button below a group with it off shows its disabled
    // tint and gets no pointer events.
    registry.Register<UiCanvasGroup>()
        .Field("alpha", &UiCanvasGroup::alpha)
        .Field("pressable", &UiCanvasGroup::pressable)
        .Field("pointerEnabled", &UiCanvasGroup::pointerEnabled);
    GraphicFields(registry.Register<UiImage>())
        .Field("sprite", &UiImage::sprite)
        .Field("fillKind", &UiImage::fillKind)
        .Field("fillStart", &UiImage::fillStart)
        .Field("fillsClockwise", &UiImage::fillsClockwise)
        .Field("fillFraction", &UiImage::fillFraction)
        .Field("cornerRadius", &UiImage::cornerRadius)
        .Field("keepAspect", &UiImage::keepAspect)
        .Field("bottomTint", &UiImage::bottomTint)
        .Field("outlineColor", &UiImage::outlineColor)
        .Field("outlineWidth", &UiImage::outlineWidth)
        .Field("shadowColor", &UiImage::shadowColor)
        .Field("shadowOffset", &UiImage::shadowOffset)
        .Field("shadowSoftness", &UiImage::shadowSoftness);
    // Outline and shadow fields are listed again because the shared helper covers only color and
    // catchesPointer.
    GraphicFields(registry.Register<UiText>())
        .Field("text", &UiText::text)
        .Field("fontSize", &UiText::fontSize)
        .Field("alignment", &UiText::alignment)
        .Field("wrap", &UiText::wrap)
        .Field("lineSpacing", &UiText::lineSpacing)
        .Field("outlineColor", &UiText::outlineColor)
        .Field("outlineWidth", &UiText::outlineWidth)
        .Field("shadowColor", &UiText::shadowColor)
        .Field("shadowOffset", &UiText::shadowOffset);
    // targetImage may be left unset; the button then tints the first UiImage on its own entity.
    registry.Register<UiButton>()
        .Field("pressable", &UiButton::pressable)
        .Field("targetImage", &UiButton::targetImage)
        .Field("idleTint", &UiButton::idleTint)
        .Field("hoverTint", &UiButton::hoverTint)
        .Field("pressTint", &UiButton::pressTint)
        .Field("disabledTint", &UiButton::disabledTint)
        .Field("tintSeconds", &UiButton::tintSeconds);
    // Field names belong to one component's table, so pressable can appear here as well as on
    // buttons and groups.
    registry.Register<UiSlider>()
        .Field("rangeMin", &UiSlider::rangeMin)
        .Field("rangeMax", &UiSlider::rangeMax)
        .Field("value", &UiSlider::value)
        .Field("wholeSteps", &UiSlider::wholeSteps)
        .Field("pressable", &UiSlider::pressable)
        .Field("direction", &UiSlider::direction)
        .Field("fillBar", &UiSlider::fillBar)
        .Field("handleKnob", &UiSlider::handleKnob);
    registry.Register<UiJoystick>()
        .Field("axes", &UiJoystick::axes)
        .Field("keys", &UiJoystick::keys)
        .Field("deadZone", &UiJoystick::deadZone)
        .Field("handleTravel", &UiJoystick::handleTravel)
        .Field("handle", &UiJoystick::handle);
    registry.Register<UiScrollArea>()
        .Field("content", &UiScrollArea::content)
        .Field("wheelStep", &UiScrollArea::wheelStep)
        .Field("deceleration", &UiScrollArea::deceleration)
        .Field("inertia", &UiScrollArea::inertia);
    registry.Register<UiGridLayout>()
        .Field("cellSize", &UiGridLayout::cellSize)
        .Field("spacing", &UiGridLayout::spacing)
        .Field("padding", &UiGridLayout::padding)
        .Field("columns", &UiGridLayout::columns)
        .Field("centerColumns", &UiGridLayout::centerColumns)
        .Field("fitHeight", &UiGridLayout::fitHeight);
}

}  // namespace engine::ui
