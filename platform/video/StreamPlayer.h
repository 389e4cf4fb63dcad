#pragma once
// The stream player: plays a video-platform watch link, resolved through the setting
// "stream_resolver" (StreamResolver.h), and works in seconds. Events, in order from open():
// link_resolved, then those of Playback.h (prepared, ready_to_start, initial_buffering_done,
// started); a link that cannot be resolved raises only `error`. The position reads 0 until
// `started`, that is until playback has really begun. With `play_on_open` (the default) it
// plays as soon as it can.
#include <string>
#include <string_view>

#include "platform/video/VideoPlayer.h"

namespace video {

class StreamPlayer : public VideoPlayer {
  public:
    StreamPlayer() = default;
    explicit StreamPlayer(BackendKind backend) : VideoPlayer(backend) {}

    PlayerEvent link_resolved;
    bool play_on_open = true;

    void open(std::string_view link);
    const std::string& link() const { return link_; }
    // What the link resolved to ("" when it did not).
    const std::string& resolved_source() const { return resolved_; }

    // False when not loaded yet or `seconds` is not a number.
    bool seek(double seconds) { return playback().seek(seconds); }
    double position() const { return playback().position(); }
    double length() const { return playback().length(); }

  private:
    std::string link_;
    std::string resolved_;
};

}  // namespace video
