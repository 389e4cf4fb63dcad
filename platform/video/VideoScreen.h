#pragma once
// Where a video is seen: put on the object that carries the screen's texture widget, it shows
// the newest picture of `player` there, uploading only when the picture changed (a new version,
// or another player). A player with no picture (stopped, not loaded yet) leaves the texture
// empty. It updates in its per-frame hook, so a hidden screen costs nothing; the picture it
// shows is at most one frame old. While the picture keeps its size, every new one is written
// into the same image (its revision grows), so playing costs no allocation and no new GPU
// texture a frame, only an upload.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/video/VideoPlayer.h"
#include "platform/widgets/Image.h"

namespace video {

class VideoScreen : public engine::Component {
  public:
    engine::Ref<VideoPlayer> player;  // set in the scene

    // The version of the player's frame source now on the texture (0: none yet).
    std::uint64_t shown_version() const { return shown_version_; }

  protected:
    void on_frame() override;

  private:
    // The image on the texture, rewritten in place while nobody else holds it.
    std::shared_ptr<widgets::Image> frame_;
    const FrameSource* shown_source_ = nullptr;
    std::uint64_t shown_version_ = 0;
    bool warned_ = false;
};

}  // namespace video
