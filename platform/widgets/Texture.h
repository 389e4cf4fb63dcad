#pragma once
// A rectangle showing a decoded image (a thumbnail, a video frame, a picture). An image that
// fails to load or decode is logged and replaced by the placeholder, so the screen shows that
// something is missing; the failure is also returned to the caller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/widgets/Image.h"
#include "platform/widgets/Widget.h"

namespace widgets {

class Texture : public Widget {
  public:
    WidgetKind kind() const override { return WidgetKind::texture; }
    bool shows_anything() const override { return image_ != nullptr; }

    // nullptr shows nothing.
    void set_image(std::shared_ptr<const Image> image) { image_ = std::move(image); }
    const std::shared_ptr<const Image>& image() const { return image_; }
    bool shows_placeholder() const { return image_ && image_->placeholder; }

    // Through the engine's texture cache. False (placeholder shown, logged) when it fails.
    bool show_file(const std::filesystem::path& file);
    // `origin` names the bytes in the log line.
    bool show_bytes(std::span<const std::uint8_t> bytes, std::string_view origin);

  protected:
    // A destroyed texture lets go of its image at once, so a release in the same frame frees it.
    void on_destroy() override { image_.reset(); }

  private:
    bool show(DecodeResult result, std::string_view origin);

    std::shared_ptr<const Image> image_;
};

}  // namespace widgets
