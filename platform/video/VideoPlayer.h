#pragma once
// The base of the two players a scene holds: the file player (FilePlayer, a video file shown
// on a texture) and the stream player (StreamPlayer, a video-platform link). It owns one
// Playback (Playback.h has the states, the events and their order) over the media engine the
// settings choose, and polls it once a frame in the engine's polling stage, firing the bound
// events there. Polling begins when the component is created (its object active for the first
// time) and goes on while the object is hidden; destroying the component stops playback.
// Not copied with its object: a clone of an object has no player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/video/Backend.h"
#include "platform/video/Playback.h"
#include "platform/video/PlayerEvent.h"

namespace video {

class VideoPlayer : public engine::Component {
  public:
    PlayerEvent prepared;
    PlayerEvent ready_to_start;
    PlayerEvent initial_buffering_done;
    PlayerEvent started;  // playback really began
    PlayerEvent finished;
    PlayerEvent error;

    virtual void play();
    void pause();
    void stop();
    bool is_playing() const { return playback_.is_playing(); }
    bool has_started() const { return playback_.started(); }

    bool set_speed(double speed) { return playback_.set_speed(speed); }
    double speed() const { return playback_.speed(); }
    void set_volume(double volume) { playback_.set_volume(volume); }  // 0 to 1
    double volume() const { return playback_.volume(); }
    void set_muted(bool muted) { playback_.set_muted(muted); }
    bool muted() const { return playback_.muted(); }

    PlaybackState state() const { return playback_.state(); }
    const std::string& error_message() const { return playback_.error_message(); }
    const FrameSource& frames() const { return playback_.frames(); }

  protected:
    // The engine of the setting "video_backend", or the one given.
    explicit VideoPlayer(std::optional<BackendKind> backend = std::nullopt);

    void on_create() override;
    void on_destroy() override;

    // Both begin a new source: events of the previous one not yet fired are dropped.
    void open_source(std::string_view source);
    void fail_source(std::string message);
    // Fires `event` at the next poll, before what the playback reports then.
    void queue(PlayerEvent& event, std::string_view name) { queued_.emplace_back(&event, name); }
    Playback& playback() { return playback_; }
    const Playback& playback() const { return playback_; }

  private:
    void begin_source();
    void poll();
    std::pair<PlayerEvent*, std::string_view> slot(PlaybackEvent event);

    Playback playback_;
    std::optional<engine::HookId> hook_;
    std::uint64_t generation_ = 0;  // grows with every open or stop; older events are dropped
    std::vector<std::pair<PlayerEvent*, std::string_view>> queued_;
};

}  // namespace video
