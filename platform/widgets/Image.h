#pragma once
// Decoded pixels for texture widgets and sprite images: RGBA, 8 bits a channel, rows from the
// top. Decoding takes JPEG and PNG only (SDL2_image, which needs no display); anything else,
// damaged data, or a side above kMaxImageSide is an error with a message, never a crash. The
// placeholder is what a widget shows instead of an image that failed: a magenta and black
// checkerboard that nobody mistakes for content.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace widgets {

inline constexpr int kMaxImageSide = 4096;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width x height x 4
    bool placeholder = false;
    // Grows when the pixels are rewritten in place (a video's next picture), so a renderer that
    // keeps a copy of the image (a GPU texture) uploads again instead of making a new one.
    std::uint64_t revision = 0;
};

struct DecodeResult {
    std::shared_ptr<const Image> image;  // null on failure
    std::string error;                   // what went wrong, for the log
};

DecodeResult decode_image(std::span<const std::uint8_t> bytes);
DecodeResult decode_image_file(const std::filesystem::path& file);

// One shared instance.
std::shared_ptr<const Image> placeholder_image();

}  // namespace widgets
