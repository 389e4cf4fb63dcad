#pragma once
// One media engine behind a player: it loads one source at a time, plays, pauses, seeks and
// decodes pictures into its frame source. It reports bare facts; Playback turns them into the
// player's states and events. Every call is made on the main thread; update() is called once a
// frame and returns, in order, what happened since the previous call.
#include <string>
#include <vector>

#include "platform/video/FrameSource.h"
#include "platform/video/MediaSource.h"

namespace video {

enum class MediaEventKind {
    loaded,     // the source is open: its length is known and it can play and seek
    restarted,  // pictures flow again: after loading, or where a seek landed
    ended,      // playback reached the end and stopped there (paused)
    failed,     // the source cannot be played; the message says why
};

struct MediaEvent {
    MediaEventKind kind;
    std::string message;
};

class Media {
  public:
    virtual ~Media() = default;

    // Drops whatever was loaded and begins loading `source`, paused at its start.
    virtual void open(const MediaSource& source) = 0;
    // Drops whatever was loaded.
    virtual void close() = 0;
    virtual void set_paused(bool paused) = 0;
    // `seconds` is within 0 and the length; the landing is reported as `restarted`.
    virtual void seek(double seconds) = 0;
    virtual void set_speed(double speed) = 0;
    virtual void set_volume(double volume) = 0;  // 0 to 1
    virtual void set_muted(bool muted) = 0;

    // `game_dt`: the frame's game time, which a simulated engine plays by.
    virtual std::vector<MediaEvent> update(double game_dt) = 0;

    virtual double position() const = 0;  // seconds into the source
    virtual double duration() const = 0;  // seconds; 0 while unknown
    virtual const FrameSource& frames() const = 0;
};

}  // namespace video
