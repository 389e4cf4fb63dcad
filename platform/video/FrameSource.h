#pragma once
// The latest decoded picture of a player: RGBA, 8 bits a channel, rows top to bottom, tightly
// packed (width * 4 bytes a row). The version grows by one with every new picture, so a texture
// that shows it uploads only when the version differs from the one it holds (0: nothing was ever
// shown). Read and written on the main thread only.
#include <cstdint>
#include <span>
#include <vector>

namespace video {

class FrameSource {
  public:
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t version() const { return version_; }
    bool has_frame() const { return !pixels_.empty(); }
    std::span<const std::uint8_t> rgba() const { return pixels_; }

    // Takes a picture of width x height (its size must be width * height * 4; otherwise it is
    // refused, logged, and the previous picture stays).
    void publish(int width, int height, std::vector<std::uint8_t> rgba);
    // Back to "no picture"; the version still grows, so a texture notices.
    void clear();

  private:
    int width_ = 0;
    int height_ = 0;
    std::uint64_t version_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace video
