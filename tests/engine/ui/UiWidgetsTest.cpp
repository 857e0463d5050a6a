#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiJoystick.h"
#include "engine/ui/UiScrollArea.h"
#include "engine/ui/UiSlider.h"

using engine::Entity;
using engine::ui::UiButton;
using engine::ui::UiJoystick;
using engine::ui::UiRect;
using engine::ui::UiScrollArea;
using engine::ui::UiSlider;

namespace {

// 1280 / 1920 equals 720 / 1080, so both axes share this factor. Multiply units to get pixels and
// divide pixels to get units: 600 units are 400 pixels, and 150 pixels of drag are 225 units.
constexpr float PIXELS_PER_UNIT = 2.0f / 3.0f;  // 1280x720 against the 1920x1080 reference

class UiWidgets : public testing::Test {
protected:
    ui_testing::UiTestWorld t;
    // Members are built in declaration order, so the world has to stay declared before the canvas
    // that is asked of it.
    Entity* canvas = t.Canvas();
};

TEST_F(UiWidgets, SliderFollowsPressAndDragWithinItsRange) {
    Entity* e = t.Panel(canvas, "Volume", {0, 0}, {600, 40});  // 400 pixels wide, centred
    Entity* fill = t.Rect(e, "Fill", {0, 0}, {0, 0});
    Entity* handle = t.Rect(e, "Handle", {0, 0}, {40, 40});
    auto* slider = e->AddComponent<UiSlider>();
    slider->rangeMin = 0.0f;
    slider->rangeMax = 10.0f;
    slider->fillBar = fill->GetComponent<UiRect>();
    slider->handleKnob = handle->GetComponent<UiRect>();
    std::vector<float> changes;
    const engine::Subscription held = slider->valueChanged.Subscribe([&](float v) { changes.push_back(v); });

    const glm::vec2 left{440.0f, 360.0f};
    t.Down(left + glm::vec2(100.0f, 0.0f));  // a quarter along
    EXPECT_NEAR(slider->value, 2.5f, 1e-4f);
    EXPECT_NEAR(fill->GetComponent<UiRect>()->anchorMax.x, 0.25f, 1e-5f);
    EXPECT_NEAR(handle->GetComponent<UiRect>()->anchorMin.x, 0.25f, 1e-5f);
    t.MoveTo(left + glm::vec2(300.0f, 40.0f));  // dragging need not stay on the bar
    EXPECT_NEAR(slider->value, 7.5f, 1e-4f);
    t.MoveTo(left + glm::vec2(900.0f, 0.0f));  // past the end
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
    t.Up(left + glm::vec2(900.0f, 0.0f));
    t.MoveTo(left + glm::vec2(50.0f, 0.0f));  // no longer held: nothing changes
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f}));

    slider->wholeSteps = true;
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value, 3.0f);
    slider->SetValue(-5.0f, false);
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
    EXPECT_EQ(changes.size(), 4u);

    slider->pressable = false;
    t.Tap(left + glm::vec2(200.0f, 0.0f));
    EXPECT_FLOAT_EQ(slider->value, 0.0f);
}

// Deflection is the pointer's offset from the centre divided by the radius, with y turned to point
// up: (-30, -40) pixels over 100 gives (-0.3, 0.4). A longer vector is cut to length 1, so (300,
// -400), which is 500 long, becomes (0.6, 0.8).
TEST_F(UiWidgets, JoystickDeflectsWithinTheUnitCircle) {
    Entity* e = t.Panel(canvas, "Stick", {0, 0}, {300, 300});  // radius 150 units = 100 pixels
    Entity* knob = t.Rect(e, "Knob", {0, 0}, {100, 100});
    auto* stick = e->AddComponent<UiJoystick>();
    stick->handle = knob->GetComponent<UiRect>();
    const glm::vec2 centre{640.0f, 360.0f};

    struct Case {
        glm::vec2 pointer;  // pixels from the centre, y down
        glm::vec2 expected;
    };
    // The last case has to stay last: the stick is still held there when the knob is checked
    // below.
    const Case cases[] = {
        {{50.0f, 0.0f}, {0.5f, 0.0f}},  {{0.0f, 25.0f}, {0.0f, -0.25f}},   {{-30.0f, -40.0f}, {-0.3f, 0.4f}},
        {{500.0f, 0.0f}, {1.0f, 0.0f}}, {{300.0f, -400.0f}, {0.6f, 0.8f}},  // clamped onto the circle, direction kept
    };
    t.Down(centre + glm::vec2(1.0f, 0.0f));
    for (const Case& c : cases) {
        t.MoveTo(centre + c.pointer);
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
    }
    t.world.RunFrame(1.0f / 60.0f);
    // The knob is placed in units, not pixels: 0.6 * 150 = 90 across and 0.8 * 150 = 120 up.
    EXPECT_NEAR(knob->GetComponent<UiRect>()->anchorOffset.x, 0.6f * 150.0f, 1e-3f);
    EXPECT_NEAR(knob->GetComponent<UiRect>()->anchorOffset.y, 0.8f * 150.0f, 1e-3f);
    t.Up(centre + glm::vec2(300.0f, -400.0f));
    EXPECT_EQ(stick->Deflection(), glm::vec2(0.0f));

    stick->axes = engine::ui::UiJoystickAxes::Horizontal;
    t.Down(centre + glm::vec2(30.0f, -40.0f));
    EXPECT_NEAR(stick->Horizontal(), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0.0f);
    t.Up(centre);
}

// No frame runs between setting the held keys and reading the stick, so the direction follows the
// input at the time of the call. Opposite keys cancel, two keys for one direction count once, and
// a diagonal is scaled to length 1, hence sqrt(0.5) on both axes.
TEST_F(UiWidgets, JoystickReadsTheChosenKeys) {
    auto* stick = t.Panel(canvas, "Stick", {0, 0}, {300, 300})->AddComponent<UiJoystick>();
    struct Case {
        engine::ui::UiJoystickKeys keys;
        std::vector<std::string> held;
        glm::vec2 expected;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {engine::ui::UiJoystickKeys::ArrowsAndWasd, {"Left"}, {-1.0f, 0.0f}},
        {engine::ui::UiJoystickKeys::ArrowsAndWasd, {"W", "D"}, {d, d}},
        {engine::ui::UiJoystickKeys::ArrowsAndWasd, {"A", "D"}, {0.0f, 0.0f}},
        {engine::ui::UiJoystickKeys::ArrowsAndWasd, {"Down", "S"}, {0.0f, -1.0f}},
        {engine::ui::UiJoystickKeys::Arrows, {"W", "Right"}, {1.0f, 0.0f}},
        {engine::ui::UiJoystickKeys::Wasd, {"Up", "S"}, {0.0f, -1.0f}},
        {engine::ui::UiJoystickKeys::None, {"Up", "W"}, {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        stick->keys = c.keys;
        t.world.input.keysHeld = c.held;
        EXPECT_NEAR(stick->Horizontal(), c.expected.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.expected.y, 1e-5f);
    }
    // A drag overrides the keys while it lasts.
    stick->keys = engine::ui::UiJoystickKeys::ArrowsAndWasd;
    // Left stays held throughout: the press 50 pixels below the centre must read (0, -0.5) with
    // nothing of the key mixed in, and after the release the key shows through again.
    t.world.input.keysHeld = {"Left"};
    t.Down({640.0f, 360.0f + 50.0f});
    EXPECT_NEAR(stick->Horizontal(), 0.0f, 1e-5f);
    EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5f);
    t.Up({640.0f, 410.0f});
    EXPECT_FLOAT_EQ(stick->Horizontal(), -1.0f);
}

// A level grid: 200 buttons of 100 units in 5 columns (40 rows, 4390 units) in a viewport of
// 600x400 units centred on the screen.
class LevelGrid : public UiWidgets {
protected:
    void SetUp() override {
        view = t.Panel(canvas, "View", {0, 0}, {600, 400});
        area = view->AddComponent<UiScrollArea>();
        Entity* content = t.Rect(view, "Content", {0, 0}, {600, 0}, {0.5f, 1.0f});
        content->GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
        auto* grid = content->AddComponent<engine::ui::UiGridLayout>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->columns = 5;
        area->content = content->GetComponent<UiRect>();
        for (int i = 0; i < 200; ++i) {
            Entity* cell = t.Panel(content, "Level" + std::to_string(i + 1), {0, 0}, {100, 100});
            auto* button = cell->AddComponent<UiButton>();
            held.push_back(button->tapped.Subscribe([this, i] { clicked.push_back(i); }));
            cells.push_back(cell);
        }
    }

    Entity* view = nullptr;
    UiScrollArea* area = nullptr;
    std::vector<Entity*> cells;
    std::vector<int> clicked;
    std::vector<engine::Subscription> held;
};

TEST_F(LevelGrid, ButtonsOutsideTheViewportAreClippedFromHits) {
    EXPECT_NEAR(area->MaxOffset(), 4390.0f - 400.0f, 1e-2f);
    // Row 0 is inside (the viewport top is 133 pixels above the centre); row 4 lies below it.
    const glm::vec2 first = t.PointOf(*cells[0]);
    // With five cells to a row, index 20 opens row 4, which starts 4 * 110 = 440 units down, past
    // the viewport's 400.
    const glm::vec2 hidden = t.PointOf(*cells[20]);
    EXPECT_EQ(t.events->RayCast(first)->entity, cells[0]);
    // The viewport's bottom edge is at 360 + 133 = 493 pixels. Without this check a missing hit
    // would say nothing about clipping.
    EXPECT_GT(hidden.y, 360.0f + 200.0f * PIXELS_PER_UNIT);
    EXPECT_FALSE(t.events->RayCast(hidden).has_value());
    t.Tap(hidden);
    EXPECT_TRUE(clicked.empty());
    t.Tap(first);
    EXPECT_EQ(clicked, (std::vector<int>{0}));
}

TEST_F(LevelGrid, WheelAndDragScrollWithinTheContent) {
    const glm::vec2 inside = t.PointOf(*cells[0]);
    t.world.input.pointer = inside;
    t.world.input.pointerPresent = true;
    t.world.input.scroll = {0.0f, -2.0f};  // two notches down
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(area->Offset(), 2.0f * area->wheelStep, 1e-4f);

    // Drag the content up by 150 pixels: a press on a button that turns into a drag does not
    // click it, and the content follows the pointer.
    area->inertia = false;
    const float before = area->Offset();
    t.Down(inside);
    t.MoveTo(inside + glm::vec2(0.0f, -60.0f));
    // Dragging up raises the offset by 150 / (2/3) = 225 units. The whole distance counts,
    // including the part covered before the press became a drag, and with inertia off the release
    // adds nothing.
    t.MoveTo(inside + glm::vec2(0.0f, -150.0f));
    t.Up(inside + glm::vec2(0.0f, -150.0f));
    EXPECT_NEAR(area->Offset() - before, 150.0f / PIXELS_PER_UNIT, 1e-2f);
    EXPECT_TRUE(clicked.empty());

    // Scrolling far down stops at the last row, where the 200th level can be tapped. The
    // wheel only scrolls what the pointer is over.
    t.world.input.pointer = {640.0f, 100.0f};  // above the viewport
    t.world.input.scroll = {0.0f, -1000.0f};
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(area->Offset() - before, 150.0f / PIXELS_PER_UNIT, 1e-2f);
    t.world.input.pointer = t.PointOf(*view);
    t.world.input.scroll = {0.0f, -1000.0f};
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(area->Offset(), area->MaxOffset(), 1e-3f);
    t.Tap(t.PointOf(*cells[199]));
    EXPECT_EQ(clicked, (std::vector<int>{199}));
    // The pointer is still over the viewport, so the wheel reaches the area; the offset is held at
    // 0 as it was at the maximum.
    t.world.input.scroll = {0.0f, 1000.0f};
    t.world.RunFrame(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(area->Offset(), 0.0f);
}

TEST_F(LevelGrid, ReleasedDragGlidesToAStop) {
    const glm::vec2 inside = t.PointOf(*cells[0]);
    t.Down(inside);
    // The pointer lifts straight after its last step, so inertia carries the content on past the
    // 120 units dragged.
    for (int i = 1; i <= 4; ++i) t.MoveTo(inside + glm::vec2(0.0f, -20.0f * i));
    t.Up(inside + glm::vec2(0.0f, -80.0f));
    const float released = area->Offset();
    t.world.RunFrames(30);
    const float later = area->Offset();
    EXPECT_GT(later, released);
    t.world.RunFrames(600);
    const float stopped = area->Offset();
    // Ten more frames tell a real stop from a very slow glide.
    t.world.RunFrames(10);
    EXPECT_FLOAT_EQ(area->Offset(), stopped);
    EXPECT_LE(stopped, area->MaxOffset());
}

TEST_F(LevelGrid, DragHeldStillBeforeReleaseDoesNotGlide) {
    // 100 pixels of drag in five frames, then the finger rests for half a second and lifts.
    const glm::vec2 inside = t.PointOf(*cells[0]);
    t.Down(inside);
    for (int i = 1; i <= 5; ++i) t.MoveTo(inside + glm::vec2(0.0f, -20.0f * i));
    const glm::vec2 held = inside + glm::vec2(0.0f, -100.0f);
    // These moves cover no distance, so the speed gathered in the first five has to fade before
    // the release; if it were kept, the offset would run on beyond 150 units.
    for (int i = 0; i < 30; ++i) t.MoveTo(held);
    t.Up(held);
    EXPECT_NEAR(area->Offset(), 100.0f / PIXELS_PER_UNIT, 1e-2f);
    t.world.RunFrames(120);
    EXPECT_NEAR(area->Offset(), 100.0f / PIXELS_PER_UNIT, 1e-2f) << "a resting release glides";
}

TEST_F(LevelGrid, NonInteractableGroupStopsDragAndWheel) {
    // The group sits on the viewport, yet it also blocks the buttons, which are two levels below
    // it.
    view->AddComponent<engine::ui::UiCanvasGroup>()->pressable = false;
    const glm::vec2 inside = t.PointOf(*cells[0]);
    t.Down(inside);
    for (int i = 1; i <= 5; ++i) t.MoveTo(inside + glm::vec2(0.0f, -30.0f * i));
    t.Up(inside + glm::vec2(0.0f, -150.0f));
    t.world.input.scroll = {0.0f, -2.0f};
    t.world.RunFrame(1.0f / 60.0f);
    t.world.RunFrames(30);
    EXPECT_FLOAT_EQ(area->Offset(), 0.0f);
    t.Tap(inside);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UiWidgets, NonInteractableGroupStopsSliderAndJoystick) {
    Entity* bar = t.Panel(canvas, "Volume", {0, 200}, {600, 40});
    auto* slider = bar->AddComponent<UiSlider>();
    slider->value = 0.5f;
    auto* stick = t.Panel(canvas, "Stick", {0, -200}, {300, 300})->AddComponent<UiJoystick>();
    // One group on the canvas covers both widgets, although it is added after them.
    canvas->AddComponent<engine::ui::UiCanvasGroup>()->pressable = false;
    const glm::vec2 barPoint = t.PointOf(*bar) + glm::vec2(150.0f, 0.0f);
    t.Down(barPoint);
    t.MoveTo(barPoint + glm::vec2(40.0f, 0.0f));
    EXPECT_FLOAT_EQ(slider->value, 0.5f);
    t.Up(barPoint);
    // Half the 100-pixel radius out, then 70 pixels: a stick that took the drag would read 0.5 and
    // then 0.7 across.
    const glm::vec2 stickPoint = t.PointOf(stick->GetEntity()) + glm::vec2(50.0f, 0.0f);
    t.Down(stickPoint);
    t.MoveTo(stickPoint + glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(stick->Deflection(), glm::vec2(0.0f));
    t.Up(stickPoint);
}

}  // namespace
