#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Window.h"

TEST(WindowInput, HeldKeysMakeTheMovementAxes) {
    const struct {
        std::vector<std::string> held;
        float horizontal, vertical;
    } cases[] = {
        {{}, 0, 0},
        {{"D"}, 1, 0},
        {{"Left"}, -1, 0},
        {{"W", "Right"}, 1, 1},
        {{"S", "Down"}, 0, -1},    // two keys of one direction do not add up
        {{"A", "D", "Up"}, 0, 1},  // opposite keys cancel
        {{"Space", "Return"}, 0, 0},
    };
    for (const auto& c : cases) {
        engine::InputState input;
        input.keysHeld = c.held;
        engine::render::ApplyKeyAxes(input);
        EXPECT_FLOAT_EQ(input.Axis("Horizontal"), c.horizontal) << ::testing::PrintToString(c.held);
        EXPECT_FLOAT_EQ(input.Axis("Vertical"), c.vertical) << ::testing::PrintToString(c.held);
    }
}

TEST(WindowInput, PointerIsScaledToTheDrawableThatScreenSizeMeasures) {
    const struct {
        glm::vec2 window;
        glm::ivec2 windowSize, drawable;
        glm::vec2 expected;
    } cases[] = {
        {{640, 360}, {1280, 720}, {1280, 720}, {640, 360}},    // one drawable pixel per window pixel
        {{640, 360}, {1280, 720}, {2560, 1440}, {1280, 720}},  // high-density display: twice as many
        {{100, 50}, {800, 600}, {1200, 600}, {150, 50}},       // axes scale on their own
        {{10, 20}, {0, 0}, {1280, 720}, {10, 20}},             // a minimised window reports no size
    };
    for (const auto& c : cases) {
        const glm::vec2 p = engine::render::WindowToDrawable(c.window, c.windowSize, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(WindowInput, LosingFocusLetsGoOfHeldKeysAndButtons) {
    engine::InputState input;
    input.keysHeld = {"W", "Space"};
    input.primaryHeld = true;
    input.secondaryHeld = true;
    engine::render::ReleaseEverything(input);
    EXPECT_TRUE(input.keysHeld.empty());
    EXPECT_TRUE(input.KeyReleased("W") && input.KeyReleased("Space"));
    EXPECT_TRUE(input.primaryUp);
    EXPECT_TRUE(input.secondaryUp);
    EXPECT_FALSE(input.primaryHeld || input.secondaryHeld);
    // The next frame starts with nothing held, so nothing stays stuck.
    const engine::InputState next = input.Carried();
    EXPECT_FALSE(next.primaryHeld || next.secondaryHeld || next.primaryUp);

    // A button that was not held gets no up edge.
    engine::InputState idle;
    idle.secondaryHeld = true;
    engine::render::ReleaseEverything(idle);
    EXPECT_FALSE(idle.primaryUp);
    EXPECT_TRUE(idle.secondaryUp);
}
