#include "platform/video/VideoScreen.h"

#include <memory>

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Texture.h"

namespace video {

void VideoScreen::on_frame() {
    auto* texture = object().get<widgets::Texture>();
    if (texture == nullptr) {
        if (!warned_) base::log_warning(describe_component(*this) + " has no texture to show on");
        warned_ = true;
        return;
    }
    const VideoPlayer* source_player = player.get();
    const FrameSource* source = source_player != nullptr ? &source_player->frames() : nullptr;
    const std::uint64_t version = source != nullptr ? source->version() : 0;
    if (source == shown_source_ && version == shown_version_) return;
    shown_source_ = source;
    shown_version_ = version;
    if (source == nullptr || !source->has_frame()) {
        texture->set_image(nullptr);
        return;
    }
    auto image = std::make_shared<widgets::Image>();
    image->width = source->width();
    image->height = source->height();
    image->rgba.assign(source->rgba().begin(), source->rgba().end());
    texture->set_image(std::move(image));
}

}  // namespace video
