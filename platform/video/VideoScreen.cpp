/*
 * Copies a player's newest picture into the image of the texture on the same object. Each frame it
 * compares the source and its version with those last shown, and does nothing further when both
 * match.
 */
#include "platform/video/VideoScreen.h"

#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Texture.h"

namespace video {

void VideoScreen::on_frame() {
    auto* texture = object().get<widgets::Texture>();
    if (texture == nullptr) {
        // Logged once per screen, not once per frame.
        if (!warned_) base::log_warning(describe_component(*this) + " has no texture to show on");
        warned_ = true;
        return;
    }
    const VideoPlayer* source_player = player.get();
    const FrameSource* source = source_player != nullptr ? &source_player->frames() : nullptr;
    const std::uint64_t version = source != nullptr ? source->version() : 0;
    if (source == shown_source_ && version == shown_version_) return;
    // Recorded before the empty case is handled, so a player without a picture clears the texture
    // once and not on every frame.
    shown_source_ = source;
    shown_version_ = version;
    if (source == nullptr || !source->has_frame()) {
        texture->set_image(nullptr);
        frame_.reset();
        return;
    }
    // Only this screen and its texture may hold the image that is rewritten: a copy taken
    // elsewhere (a cloned texture) keeps the picture it had.
    const bool in_place = frame_ && texture->image() == frame_ && frame_.use_count() == 2 &&
                          frame_->width == source->width() && frame_->height == source->height();
    if (!in_place) {
        frame_ = std::make_shared<widgets::Image>();
        frame_->width = source->width();
        frame_->height = source->height();
    }
    frame_->rgba.assign(source->rgba().begin(), source->rgba().end());
    ++frame_->revision;
    // An image rewritten in place is already on the texture.
    if (!in_place) texture->set_image(frame_);
}

}  // namespace video
