#pragma once
// The player logic shared by the file player and the stream player, over one media engine.
//
// States: idle (nothing opened) -> loading -> ready (loaded, playback not yet begun) -> playing
// <-> paused; ended at the end; stopped after stop(); error when the source cannot play.
// Events, each at most once per opened source and in this order:
//   prepared, ready_to_start   the source is loaded (length known, seeks accepted);
//   initial_buffering_done     the first pictures are decoded;
//   started                    playback really began: the position has moved while playing;
// then finished at the end (again after each replay), or error instead of any of them.
// The position reads 0 until `started`. Seeks are accepted once loaded (ready, playing, paused,
// ended) and refused before. Events come out of update(), which the owner calls once a frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/FrameSource.h"
#include "platform/video/Media.h"

namespace video {

enum class PlaybackState { idle, loading, ready, playing, paused, ended, stopped, error };
enum class PlaybackEvent {
    prepared,
    ready_to_start,
    initial_buffering_done,
    started,
    finished,
    error,
};

// Speeds outside this range are refused.
inline constexpr double kMinSpeed = 0.1;
inline constexpr double kMaxSpeed = 4.0;

std::string_view playback_state_name(PlaybackState state);

class Playback {
  public:
    using MediaMaker = std::function<std::unique_ptr<Media>()>;
    // The media engine is made on the first open().
    explicit Playback(MediaMaker maker);
    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    // A path, "file://" path or http(s) address (MediaSource.h); a refused one gives `error`.
    void open(std::string_view source);
    // Raises the error event with `message` (a link that cannot be resolved, for instance).
    void fail(std::string message);
    void stop();

    // Asks to play: starts once loaded, resumes when paused, replays from the start when
    // ended there. Does nothing when nothing is open or after an error.
    void play();
    // Pauses when playing; before playback has begun it withdraws the request to play.
    void pause();
    // False (and nothing happens) when not loaded or `seconds` is not a number; otherwise the
    // target is kept within 0 and the length.
    bool seek(double seconds);

    // False (refused, logged) outside kMinSpeed..kMaxSpeed or not a number.
    bool set_speed(double speed);
    double speed() const { return speed_; }
    // Kept within 0 and 1.
    void set_volume(double volume);
    double volume() const { return volume_; }
    void set_muted(bool muted);
    bool muted() const { return muted_; }

    std::vector<PlaybackEvent> update(double game_dt);

    PlaybackState state() const { return state_; }
    bool loaded() const;
    bool started() const { return started_; }
    bool is_playing() const { return state_ == PlaybackState::playing; }
    double position() const;  // seconds
    double length() const;    // seconds; 0 while unknown
    const std::string& source() const { return source_; }
    const std::string& error_message() const { return error_; }
    const FrameSource& frames() const;

  private:
    void handle(const MediaEvent& event, std::vector<PlaybackEvent>& out);
    void detect_start(std::vector<PlaybackEvent>& out);
    void reset_progress();

    MediaMaker maker_;
    std::unique_ptr<Media> media_;
    PlaybackState state_ = PlaybackState::idle;
    std::string source_;
    std::string error_;
    std::vector<PlaybackEvent> queued_;
    bool want_play_ = false;
    bool buffered_ = false;
    bool started_ = false;
    bool seek_pending_ = false;
    bool have_last_ = false;
    double last_position_ = 0.0;
    double speed_ = 1.0;
    double volume_ = 1.0;
    bool muted_ = false;
};

}  // namespace video
