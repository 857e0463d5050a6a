/*
 * Checks the text and geometry helpers below the UI, without a window or a GL context. The glyph
 * tests collect characters from a temporary content folder and convert between UTF-8 and code
 * points. The layout test wraps strings with a fixed width for each character, so the expected
 * lines can be counted by hand. The shape tests compare polygon areas and point positions with
 * values known from plain geometry, using a shared area helper.
 */
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Log.h"
#include "engine/ui/UiGlyphs.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiTextLayout.h"
#include "support/TempContent.h"

using namespace engine::ui;

namespace {

// Covers nested folders, nested arrays and objects, an unreadable file and a file of another type
// in one run. Comparing the total size at the end also catches characters that should not be
// there.
TEST(UiGlyphs, EveryStringOfEveryContentFileIsCollected) {
    testing_support::TempFolder content;
    content.Write("scenes/menu.json", R"({"name": "menu", "entities": [{"name": "Title",
        "components": [{"type": "UiText", "text": "布娃娃大战\nRagtag"}]}]})");
    content.Write("templates/ui/Labels.json", R"({"texts": ["点击屏幕继续！", {"deep": ["Sentuh layar ½"]}],
        "count": 3})");
    // The string is never closed, so parsing fails, and its character must not get into the set
    // even though it stands before the fault.
    content.Write("templates/broken.json", R"({"text": "漏)");
    content.Write("notes.txt", "不");  // not a content file
    // The capture has to exist before the collection runs, or the message about the broken file
    // would not be counted.
    engine::LogCapture log;
    const std::set<char32_t> glyphs = CollectContentCodepoints(content.Path());

    for (char32_t c : std::u32string(U"布娃大战点击屏幕继续！Rgt½"))
        EXPECT_TRUE(glyphs.count(c)) << static_cast<int>(c);
    // 0x20 to 0x7E are 95 characters and 0xA0 to 0xFF are 96. They are expected whether or not a
    // text uses them; ½ belongs to the second range and so is not among the eleven.
    for (char32_t c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(glyphs.count(c));
    for (char32_t c = 0xA0; c <= 0xFF; ++c) EXPECT_TRUE(glyphs.count(c));
    EXPECT_FALSE(glyphs.count(U'\n'));
    EXPECT_FALSE(glyphs.count(U'漏'));  // the broken file is skipped...
    EXPECT_FALSE(glyphs.count(U'不'));
    EXPECT_EQ(log.Count("broken.json"), 1);  // ...and named
    // ASCII and Latin-1 plus the eleven characters beyond them.
    EXPECT_EQ(glyphs.size(), 95u + 96u + 11u);
}

TEST(UiGlyphs, Utf8RoundTripsAndMarksBrokenBytes) {
    // Holds sequences of one, two, three and four bytes, so the round trip passes through all the
    // UTF-8 lengths.
    const std::u32string text = U"aé€布😀";
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    // The literal is split because a hex escape takes in all the hex digits that follow, and b is
    // one. The broken byte becomes one replacement mark and reading goes on after it.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(DecodeUtf8("\xE5\xB8"), U"\uFFFD\uFFFD");  // cut short
}

TEST(UiTextLayout, WrapsAtSpacesAndBetweenCjkCharacters) {
    // With a width of 1 for each character, the width limit is simply the number of characters
    // that fit on a line.
    const auto unit = [](char32_t) { return 1.0f; };
    struct Case {
        std::u32string text;
        float width;
        std::vector<std::u32string> lines;
    };
    // An exact fit stays on the line, as "hello world" does at 11. A word longer than the line is
    // cut, and empty text still gives one empty line. For "你好，世界" at 2, the comma may not start a
    // line, so 好 moves down with it.
    const Case cases[] = {
        {U"hello world foo", 11.0f, {U"hello world", U"foo"}},
        {U"hello world foo", 7.0f, {U"hello", U"world", U"foo"}},
        {U"布娃娃大战", 2.0f, {U"布娃", U"娃大", U"战"}},
        {U"Play 开始游戏", 6.0f, {U"Play 开", U"始游戏"}},
        {U"abcdefgh", 3.0f, {U"abc", U"def", U"gh"}},
        {U"one\ntwo", 100.0f, {U"one", U"two"}},
        {U"", 10.0f, {U""}},
        // Closing punctuation never starts a line and an opening bracket never ends one: the
        // break moves one character earlier.
        {U"你好世界。再见", 4.0f, {U"你好世", U"界。再见"}},
        {U"你好，世界", 2.0f, {U"你", U"好，", U"世界"}},
        {U"你好世界!", 4.0f, {U"你好世", U"界!"}},
        {U"再见「你好」", 3.0f, {U"再见", U"「你", U"好」"}},
        // Spaces after an explicit line break are kept; only a wrap drops them.
        {U"a\n  b", 100.0f, {U"a", U"  b"}},
        {U"ab  cd\n  bc d", 5.0f, {U"ab", U"cd", U"  bc", U"d"}},
    };
    for (const Case& c : cases) EXPECT_EQ(WrapText(c.text, c.width, unit), c.lines) << EncodeUtf8(c.text);
    // An infinite width turns wrapping off, so spaces alone must not split the text.
    EXPECT_EQ(WrapText(U"no wrap at all", std::numeric_limits<float>::infinity(), unit).size(), 1u);
}

// SignedArea2 gives twice the area, hence the half. Signs are kept, so a piece with reversed
// winding lowers the sum, and overlapping pieces raise it.
float Area(const std::vector<shapes::Polygon>& pieces) {
    float a = 0.0f;
    for (const auto& p : pieces) a += 0.5f * shapes::SignedArea2(p);
    return a;
}

TEST(UiShapes, FillPiecesCoverTheFilledShare) {
    const glm::vec2 min{-50.0f, -50.0f}, max{50.0f, 50.0f};
    // A radius of 0 gives a plain square of 100x100, so a share of 0.3 must cover 3000 of its
    // 10000 units.
    const shapes::Polygon square = shapes::RoundedRect(min, max, 0.0f, 4);
    struct Case {
        UiFillKind method;
        int origin;
        float amount;
    };
    // On a square, radial sweeps of whole eighths from the top cover exactly that share.
    const Case cases[] = {
        {UiFillKind::Horizontal, 0, 0.3f}, {UiFillKind::Horizontal, 1, 0.8f}, {UiFillKind::Vertical, 0, 0.55f},
        {UiFillKind::Radial, 0, 0.125f},   {UiFillKind::Radial, 0, 0.375f},   {UiFillKind::Radial, 2, 0.75f},
        {UiFillKind::Radial, 1, 0.875f},   {UiFillKind::Radial, 0, 1.0f},     {UiFillKind::None, 0, 0.2f}};
    for (const Case& c : cases) {
        // Without a fill kind the amount is ignored and the whole shape is drawn, so 0.2 still
        // yields the full area.
        const float expected = c.method == UiFillKind::None ? 1.0f : c.amount;
        for (bool clockwise : {true, false}) {
            const auto pieces = shapes::FillPieces(square, min, max, c.method, c.origin, clockwise, c.amount);
            EXPECT_NEAR(Area(pieces), expected * 10000.0f, 0.5f) << static_cast<int>(c.method) << " " << c.amount;
            for (const auto& p : pieces) EXPECT_GT(shapes::SignedArea2(p), 0.0f);  // no flipped piece
        }
    }
    // Nothing filled means no pieces at all, not pieces with zero area.
    EXPECT_TRUE(shapes::FillPieces(square, min, max, UiFillKind::Radial, 0, true, 0.0f).empty());
}

TEST(UiShapes, RadialFillStartsAtItsOriginAndTurnsTheChosenWay) {
    const glm::vec2 min{-50.0f, -50.0f}, max{50.0f, 50.0f};
    const shapes::Polygon square = shapes::RoundedRect(min, max, 0.0f, 4);
    // A quarter from the top, clockwise, covers the top-right quarter: its points have x >= 0, y >= 0.
    for (const auto& p : shapes::FillPieces(square, min, max, UiFillKind::Radial, 0, true, 0.25f))
        for (glm::vec2 q : p) EXPECT_TRUE(q.x >= -1e-3f && q.y >= -1e-3f);
    // Turning the other way, the same quarter lies to the left of the top, so x changes sign and y
    // does not. The small tolerance allows for rounding on the axes.
    for (const auto& p : shapes::FillPieces(square, min, max, UiFillKind::Radial, 0, false, 0.25f))
        for (glm::vec2 q : p) EXPECT_TRUE(q.x <= 1e-3f && q.y >= -1e-3f);
}

TEST(UiShapes, RoundedRectHasTheRoundedArea) {
    const float r = 20.0f;
    const shapes::Polygon p = shapes::RoundedRect({0, 0}, {200, 100}, r, 32);
    // The four corners together lose a square of side 2r less a circle: about 0.858 * 400 = 343,
    // which leaves 19657 of 20000. The arcs are made of straight pieces, so the area differs
    // slightly.
    const float expected = 200.0f * 100.0f - (4.0f - std::numbers::pi_v<float>)*r * r;
    EXPECT_NEAR(0.5f * shapes::SignedArea2(p), expected, 2.0f);
    // A radius of half the height makes a capsule without repeated points.
    const shapes::Polygon capsule = shapes::RoundedRect({0, 0}, {200, 100}, 80.0f, 8);
    for (size_t i = 0; i < capsule.size(); ++i) {
        // The radius of 80 exceeds half the height of 100, so the short sides vanish and
        // neighbouring arcs meet in one point, which must not appear twice. The modulo includes
        // the edge from the last point back to the first.
        const glm::vec2 d = capsule[(i + 1) % capsule.size()] - capsule[i];
        EXPECT_GT(d.x * d.x + d.y * d.y, 1e-6f);
    }
}

}  // namespace
