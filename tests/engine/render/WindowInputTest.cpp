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
