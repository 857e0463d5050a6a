#include "tools/iconbake/Picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace iconbake {
namespace {

// A half-covered edge pixel keeps the surface's colour once written: premultiplied values are
// averaged, then divided by coverage (a dark or light fringe means one of the two went wrong).
TEST(PictureTest, DownsampledEdgesKeepTheirColourAtPartialCoverage) {
    const glm::ivec2 size{4, 4};
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {  // the left half covered, the right half see-through
            const size_t i = static_cast<size_t>(y * 4 + x) * 4;
            rgba[i] = 200;
            rgba[i + 1] = 100;
            rgba[i + 2] = 40;
            rgba[i + 3] = 255;
        }
    const Picture small = Downsample(rgba, size, 4);
    ASSERT_EQ(small.size, glm::ivec2(1, 1));
    EXPECT_NEAR(small.At(0, 0).a, 0.5f, 1e-6f);
    const std::vector<uint8_t> out = ToStraightRgba8(small);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_NEAR(out[0], 200, 1);
    EXPECT_NEAR(out[1], 100, 1);
    EXPECT_NEAR(out[2], 40, 1);
    EXPECT_NEAR(out[3], 128, 1);

    Picture clear(glm::ivec2(2, 1));
    EXPECT_EQ(ToStraightRgba8(clear), std::vector<uint8_t>(8, 0)) << "nothing covered: black and see-through";
}

// A square gets a rim of the outline's width in the outline's colour, and a shadow toward the
// offset (down right) only.
TEST(PictureTest, OutlineRingsTheSilhouetteAndTheShadowFallsTowardItsOffset) {
    Picture picture(glm::ivec2(48, 48));
    for (int y = 20; y < 28; ++y)
        for (int x = 20; x < 28; ++x) picture.At(x, y) = {0.9f, 0.9f, 0.9f, 1.0f};
    OutlineStyle style;
    style.radius = 2.0f;
    style.shadowOffset = {3.0f, 4.0f};
    style.shadowBlur = 1.5f;
    style.shadowOpacity = 0.5f;
    const Picture out = WithOutlineAndShadow(picture, style);

    EXPECT_EQ(out.At(23, 23), picture.At(23, 23)) << "the silhouette itself is untouched";
    for (const glm::ivec2 p : {glm::ivec2(19, 24), glm::ivec2(24, 19), glm::ivec2(28, 24), glm::ivec2(24, 28)}) {
        SCOPED_TRACE(testing::Message() << "rim pixel " << p.x << "," << p.y);
        const glm::vec4 rim = out.At(p.x, p.y);
        EXPECT_GT(rim.a, 0.99f);
        EXPECT_NEAR(rim.r / rim.a, style.color.r, 1e-3f);
        EXPECT_NEAR(rim.b / rim.a, style.color.b, 1e-3f);
    }
    EXPECT_LT(out.At(14, 14).a, 0.01f) << "nothing up and left beyond the rim";
    EXPECT_NEAR(out.At(18, 24).a, 0.5f, 0.02f) << "the rim's outer edge is soft";
    const glm::vec4 shadow = out.At(31, 31);  // beyond the rim, inside the rim's shifted square
    EXPECT_GT(shadow.a, 0.3f);
    EXPECT_LT(shadow.r, 0.02f) << "the shadow is black";
    EXPECT_NEAR(CoveredFraction(picture), 64.0f / (48.0f * 48.0f), 1e-6f);
}

}  // namespace
}  // namespace iconbake
