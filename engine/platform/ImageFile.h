#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine::platform {

// An image decoded to 8-bit RGBA, rows top first.
struct Image {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba;
};

// The longest side of an image the game reads. Sprites and textures are far smaller; the cap
// keeps a damaged file from asking for gigabytes.
inline constexpr int MAX_IMAGE_SIDE = 8192;

// Decodes the bytes of an image file (PNG, or another format the decoder knows). nullopt, with
// the reason in `error`, when the bytes are no image, when a side is longer than
// MAX_IMAGE_SIDE, or when a PNG chunk claims more bytes than follow it (the decoder would
// reserve that much before finding out).
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, std::string& error);
// Reads and decodes a file; the error names it.
std::optional<Image> LoadImageFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine::platform
