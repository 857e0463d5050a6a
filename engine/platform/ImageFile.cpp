#include "engine/platform/ImageFile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>

namespace engine::platform {

namespace {

constexpr std::array<uint8_t, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Walks a PNG's chunks up to its end chunk: each must fit in the bytes that follow its header
// (length, type, data, checksum). Empty when they do, else what is wrong.
std::string CheckPngChunks(std::span<const uint8_t> bytes) {
    size_t at = PNG_SIGNATURE.size();
    while (at + 8 <= bytes.size()) {
        const uint64_t length = BigEndian32(bytes.data() + at);
        const char* type = reinterpret_cast<const char*>(bytes.data() + at + 4);
        if (at + 12 + length > bytes.size())
            return "a PNG chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                   " bytes, more than the file holds";
        if (std::memcmp(type, "IEND", 4) == 0) return {};
        at += 12 + length;
    }
    return "the PNG ends before its end chunk";
}

}  // namespace

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        error = "the file is too large to be an image";
        return std::nullopt;
    }
    const bool png = bytes.size() >= PNG_SIGNATURE.size() &&
                     std::memcmp(bytes.data(), PNG_SIGNATURE.data(), PNG_SIGNATURE.size()) == 0;
    if (png) {
        if (std::string wrong = CheckPngChunks(bytes); !wrong.empty()) {
            error = std::move(wrong);
            return std::nullopt;
        }
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        error = std::string("not an image: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (w <= 0 || h <= 0 || w > MAX_IMAGE_SIDE || h > MAX_IMAGE_SIDE) {
        error = "an image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
                std::to_string(MAX_IMAGE_SIDE) + " a side";
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode the image: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Image image;
    image.size = {w, h};
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<Image> LoadImageFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open";
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Image> image = DecodeImage(bytes, error);
    if (!image) error = file.string() + ": " + error;
    return image;
}

}  // namespace engine::platform
