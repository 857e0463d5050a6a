#include <gtest/gtest.h>
TEST(UiLayout, Placeholder) {}
