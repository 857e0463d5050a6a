#include "engine/platform/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using engine::platform::DecodeImage;
using engine::platform::LoadImageFile;

// The fuzzer's seed images, which include the damaged file it once found.
const std::filesystem::path SEEDS = std::filesystem::path(RAGTAG_SOURCE_DIR) / "fuzz/corpus/image_load";

std::vector<uint8_t> Bytes(const std::string& name) {
    std::ifstream in(SEEDS / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian width in the header chunk, which follows the 8-byte signature, a length and "IHDR".
std::vector<uint8_t> WithWidth(std::vector<uint8_t> png, uint32_t width) {
    for (int i = 0; i < 4; ++i) png.at(16 + i) = static_cast<uint8_t>(width >> (24 - 8 * i));
    return png;
}

TEST(ImageFile, AGoodImageDecodesToItsRgbaPixels) {
    std::string error;
    const auto image = DecodeImage(Bytes("rgba4x4.png"), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->size, glm::ivec2(4, 4));
    EXPECT_EQ(image->rgba.size(), 4u * 4u * 4u);
}

TEST(ImageFile, BadBytesAreRefusedWithTheReasonBeforeAnyLargeAllocation) {
    const std::vector<uint8_t> good = Bytes("rgba4x4.png");
    ASSERT_GT(good.size(), 40u);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        // Its data chunk claims about 2 GB, which the decoder would reserve before reading.
        {"a chunk longer than the file", Bytes("idat-claims-2gb.png"), "claims"},
        {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + 40), "ends before its end chunk"},
        {"wider than any sprite", WithWidth(good, 100000), "more than 8192 a side"},
        {"not an image at all", {'h', 'e', 'l', 'l', 'o'}, "not an image"},
        {"empty", {}, "not an image"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeImage(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ImageFile, AFileThatCannotBeReadIsNamedInTheError) {
    std::string error;
    EXPECT_FALSE(LoadImageFile(SEEDS / "no-such-image.png", error));
    EXPECT_NE(error.find("no-such-image.png"), std::string::npos) << error;
    ASSERT_TRUE(LoadImageFile(SEEDS / "grey3x2.png", error)) << error;
}

}  // namespace
