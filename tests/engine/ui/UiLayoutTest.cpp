/*
 * Checks where the UI layout puts rectangles on the screen and what opacity it gives them. The
 * tests build small canvas trees in a test world, then ask either for the placement of one entity
 * or for a layout of the whole tree, and compare the result with values worked out by hand.
 * Rectangles are authored in canvas units with y up, while results are in pixels with y down, so
 * the expected values include a scale and a flip. At the default 1280 by 720 screen the scale is
 * 2/3.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "UiTestWorld.h"
#include "engine/scene/EulerAngles.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiGridLayout.h"
#include "engine/ui/UiText.h"

using engine::Entity;
using engine::ui::PlacementOf;
using engine::ui::UiCanvas;
using engine::ui::UiLayout;
using engine::ui::UiRect;

namespace {

// One row of the placement table. `position` and `size` are in canvas units. Where the anchors
// differ, `size` is added to the span between them: -100 makes a stretched rectangle 100 units
// narrower than its parent, and 0 fills the span exactly.
struct RectCase {
    const char* name;
    glm::vec2 screen;
    float match;
    bool hasParent;  // the rect sits in a parent anchored bottom-left at (100, 100), 400x200
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    glm::vec4 bounds;  // expected screen bounds: min x, min y, max x, max y (pixels, y down)
};

// Expected bounds worked out by hand: scale = 2^lerp(log2(sw/1920), log2(sh/1080), match),
// canvas y up from the bottom, screen y down from the top.
const RectCase RECT_CASES[] = {
    {"centred",
     {1280, 720},
     0.5f,
     false,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 150},
     {540, 310, 740, 410}},
    {"bottom-left pivot", {1280, 720}, 0.5f, false, {0, 0}, {0, 0}, {0, 0}, {30, 60}, {300, 150}, {20, 580, 220, 680}},
    {"top-right corner",
     {1280, 720},
     0.5f,
     false,
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -20},
     {200, 100},
     {1133.333f, 13.333f, 1266.667f, 80}},
    {"stretched with inset",
     {1280, 720},
     0.5f,
     false,
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-100, -50},
     {33.333f, 16.667f, 1246.667f, 703.333f}},
    {"wide screen, match width",
     {2560, 720},
     0.0f,
     false,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 150},
     {1080, 260, 1480, 460}},
    {"wide screen, match height",
     {2560, 720},
     1.0f,
     false,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 150},
     {1180, 310, 1380, 410}},
    {"wide screen, blended",
     {2560, 720},
     0.5f,
     false,
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {300, 150},
     {1138.579f, 289.289f, 1421.421f, 430.711f}},
    {"right half of a parent",
     {1280, 720},
     0.5f,
     true,
     {0.5f, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {0, 0},
     {200, 520, 333.333f, 653.333f}},
    {"parent's top edge, pivot above",
     {1280, 720},
     0.5f,
     true,
     {0.5f, 1},
     {0.5f, 1},
     {0.5f, 0},
     {0, 10},
     {60, 30},
     {180, 493.333f, 220, 513.333f}},
};

class RectLayout : public testing::TestWithParam<RectCase> {};

// Example, the top-right corner: at scale 2/3 the canvas is 1920 by 1080 units. The pivot lies 20
// units in from the corner, at (1900, 1060), so x runs from 1700 to 1900 units, or 1133.3 to
// 1266.7 pixels. The top is 20 units down, 13.3 pixels, and the bottom 120 units, 80 pixels.
TEST_P(RectLayout, BoundsOnScreen) {
    const RectCase& c = GetParam();
    ui_testing::UiTestWorld t;
    t.world.input.screenSize = c.screen;
    Entity* canvas = t.Canvas();
    // For 2560 by 720 the two logarithms are about 0.415 and -0.585. Blended at 0.5 they give
    // -0.085 and a scale of about 0.943, so 300 units become 282.8 pixels.
    canvas->GetComponent<UiCanvas>()->widthHeightBlend = c.match;
    Entity* parent = canvas;
    if (c.hasParent) {
        parent = t.Rect(canvas, "Parent", {100, 100}, {400, 200}, {0, 0});
        // With its pivot at the bottom-left, the parent covers 100 to 500 units across and 100 to
        // 300 up. Its right half starts at 300 units, which is the 200 pixels expected in the
        // table.
        parent->GetComponent<UiRect>()->pivot = {0, 0};
    }
    Entity* e = t.world.CreateEntity("Rect", parent);
    auto* r = e->AddComponent<UiRect>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->anchorOffset = c.position;
    r->size = c.size;

    const glm::vec4 b = PlacementOf(*e, c.screen)->ScreenBounds();
    // The table is rounded to three decimals, so the tolerance is wider than for the comparison of
    // the two layout paths below.
    EXPECT_NEAR(b.x, c.bounds.x, 1e-2f);
    EXPECT_NEAR(b.y, c.bounds.y, 1e-2f);
    EXPECT_NEAR(b.z, c.bounds.z, 1e-2f);
    EXPECT_NEAR(b.w, c.bounds.w, 1e-2f);
    // The whole-tree layout and the single-entity walk agree.
    const UiLayout layout = UiLayout::Build(t.world, c.screen);
    const engine::ui::UiNode* node = layout.Find(*e);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->placement.ScreenBounds().x, b.x, 1e-3f);
    EXPECT_NEAR(node->placement.ScreenBounds().w, b.w, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, testing::ValuesIn(RECT_CASES),
                         [](const testing::TestParamInfo<RectCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "top-right corner" becomes "top_right_corner". Case names
                             // must still differ after the replacement.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             // The cast in the loop above matters because std::isalnum is
                             // undefined for negative char values.
                             return name;
                         });

TEST(UiLayout, ChildFollowsParentScaleAndRotation) {
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* parent = t.Rect(canvas, "Parent", {0, 0}, {100, 100});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerDegrees({0, 0, 90});  // counter-clockwise on the screen
    Entity* child = t.Rect(parent, "Child", {50, 0}, {30, 30});
    // (50, 0) in the parent: doubled and turned a quarter to (0, 100) canvas units, i.e.
    // 66.7 pixels above the screen centre; the child's 30 units become 40 pixels.
    const auto p = PlacementOf(*child, t.world.input.screenSize);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->CenterOnScreen().x, 640.0f, 1e-3f);
    EXPECT_NEAR(p->CenterOnScreen().y, 360.0f - 66.667f, 1e-2f);
    const glm::vec4 b = p->ScreenBounds();
    // 30 units * 2 from the parent * 2/3 from the canvas = 40 pixels. The child is square, so the
    // quarter turn leaves its bounds the same size.
    EXPECT_NEAR(b.z - b.x, 40.0f, 1e-2f);
    EXPECT_NEAR(b.w - b.y, 40.0f, 1e-2f);
}

TEST(UiLayout, RotatedRectHitsOnlyInsideItsOutline) {
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* bar = t.Panel(canvas, "Bar", {0, 0}, {600, 30});
    bar->SetLocalEulerDegrees({0, 0, 45});
    const auto p = PlacementOf(*bar, t.world.input.screenSize);
    ASSERT_TRUE(p);
    // Along the diagonal (up and right on the screen) is inside; the bounds' corner is not.
    EXPECT_TRUE(p->Contains({640.0f + 100.0f, 360.0f - 100.0f}));
    // The bar is 400 by 20 pixels. This point is about 141 pixels from the centre at right angles
    // to the bar, far beyond its half thickness of 10, yet inside the bounds, which reach about
    // 148 pixels each way.
    EXPECT_FALSE(p->Contains({640.0f + 100.0f, 360.0f + 100.0f}));
    const glm::vec4 b = p->ScreenBounds();
    EXPECT_FALSE(p->Contains({b.x + 2.0f, b.y + 2.0f}));
    // The ray cast has to agree with Contains, and so test the turned outline and not the bounds.
    EXPECT_TRUE(t.events->RayCast({640.0f + 100.0f, 360.0f - 100.0f}).has_value());
    EXPECT_FALSE(t.events->RayCast({640.0f + 100.0f, 360.0f + 100.0f}).has_value());
}

TEST(UiLayout, GridPlacesChildrenInRowsAndFitsItsHeight) {
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* content = t.Rect(canvas, "Content", {0, 0}, {560, 0}, {0.5f, 1.0f});
    // Anchor and pivot are both at the top centre, so the content hangs from the top of the screen
    // and its fitted height extends downwards. The authored height of 0 is replaced by the grid.
    content->GetComponent<UiRect>()->pivot = {0.5f, 1.0f};
    auto* grid = content->AddComponent<engine::ui::UiGridLayout>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    // All cells are authored at the same offset, so the positions checked below can come only from
    // the grid.
    for (int i = 0; i < 12; ++i) t.Rect(content, "Cell" + std::to_string(i), {0, 0}, {1, 1});
    // 560 units hold 5 columns (5 * 100 + 4 * 10 = 540), centred: 10 units spare each side.
    // 12 cells make 3 rows: 3 * 100 + 2 * 10 = 320 units high.
    const glm::vec2 screen = t.world.input.screenSize;
    const auto box = PlacementOf(*content, screen);
    EXPECT_NEAR(box->Size().y, 320.0f, 1e-3f);
    // Index 7 is 1 * 5 + 2, counting from zero.
    const auto cell7 = PlacementOf(*content->Children()[7], screen);  // row 1, column 2
    const float s = 2.0f / 3.0f;
    const float left = 640.0f - 280.0f * s;
    // 10 spare units, two steps of 110 (cell plus spacing) and half a cell make 280 units. That is
    // half the content's width, so the cell is centred at x = 640.
    EXPECT_NEAR(cell7->CenterOnScreen().x, left + (10.0f + 2 * 110.0f + 50.0f) * s, 1e-2f);
    EXPECT_NEAR(cell7->CenterOnScreen().y, (110.0f + 50.0f) * s, 1e-2f);
    // An inactive cell leaves no gap.
    content->Children()[0]->SetActivated(false);
    // The child index still counts the inactive cell, but the grid does not: child 1 moves into
    // the first column.
    const auto cell1 = PlacementOf(*content->Children()[1], screen);
    EXPECT_NEAR(cell1->CenterOnScreen().x, left + (10.0f + 50.0f) * s, 1e-2f);
}

TEST(UiLayout, CanvasGroupAlphaMultipliesDown) {
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* outer = t.Panel(canvas, "Outer", {0, 0}, {100, 100});
    outer->AddComponent<engine::ui::UiCanvasGroup>()->alpha = 0.5f;
    Entity* inner = t.Panel(outer, "Inner", {0, 0}, {50, 50});
    inner->AddComponent<engine::ui::UiCanvasGroup>()->alpha = 0.4f;
    const UiLayout layout = UiLayout::Build(t.world, t.world.input.screenSize);
    EXPECT_FLOAT_EQ(layout.Find(*outer)->alpha, 0.5f);
    // 0.5 from the outer group times 0.4 from its own. The canvas has no group and stays at 1.
    EXPECT_FLOAT_EQ(layout.Find(*inner)->alpha, 0.2f);
    EXPECT_FLOAT_EQ(layout.Find(*canvas)->alpha, 1.0f);
}

TEST(UiLayout, ScreenPointOfNeedsAnActiveCanvas) {
    ui_testing::UiTestWorld t;
    Entity* canvas = t.Canvas();
    Entity* button = t.Panel(canvas, "Button", {300, -150}, {100, 50});
    // 300 units right are 200 pixels, and 150 units down are 100 pixels, added because screen y
    // grows downwards.
    EXPECT_NEAR(t.PointOf(*button).x, 640.0f + 200.0f, 1e-3f);
    EXPECT_NEAR(t.PointOf(*button).y, 360.0f + 100.0f, 1e-3f);
    // This rectangle has no canvas above it, so there is nothing to place it on and no point is
    // returned.
    Entity* loose = t.world.CreateEntity("Loose");
    loose->AddComponent<UiRect>();
    EXPECT_FALSE(engine::ui::ScreenPointOf(t.world, *loose));
    // Nothing on the button itself changes; the inactive canvas alone takes its screen point away.
    canvas->SetActivated(false);
    EXPECT_FALSE(engine::ui::ScreenPointOf(t.world, *button));
}

}  // namespace
