/*
 * Stores the newest picture and counts the changes, so a reader compares versions instead of
 * pixels.
 */
#include "platform/video/FrameSource.h"

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace video {

void FrameSource::publish(int width, int height, std::vector<std::uint8_t> rgba) {
    // The sides are tested before the casts, which would turn a negative one into a huge size.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        base::log_error(
            fmt::format("video frame of {}x{} with {} bytes refused", width, height, rgba.size()));
        return;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

void FrameSource::clear() {
    // Version 0 stays 0 here, as it stands for nothing ever shown.
    if (version_ == 0) return;
    width_ = 0;
    height_ = 0;
    pixels_.clear();
    ++version_;
}

}  // namespace video
