#pragma once
// The real media engine, over libmpv: local files and http(s) addresses, play, pause, exact
// seeks, speed, volume. Pictures go through mpv's software renderer into RGBA frames (at the
// video's size, at most kMaxFrameSide on the longer side), drawn on a thread of its own so
// decoding never waits for the main loop; the main thread takes the newest one each update.
// A seek holds the position at its target and the picture shown before it until mpv reports
// where it landed, so nothing of the playback it left shows after it. No window is needed, so
// headless runs decode too. Sound goes to the machine's sound device,
// or nowhere when it has none. It never reads an mpv configuration and never fetches links
// through helper programs.
#include <memory>
#include <string>

#include "platform/video/Media.h"

namespace base {
class Settings;
}

namespace video {

inline constexpr int kMaxFrameSide = 1280;
inline constexpr double kDefaultNetworkTimeout = 20.0;  // seconds

struct MpvOptions {
    // "auto": the sound device when there is one, silence otherwise; any other text is mpv's
    // own audio output list ("null", "pulse,alsa", ...).
    std::string audio_output = "auto";
    double network_timeout = kDefaultNetworkTimeout;

    // From "video_audio_output" and "video_network_timeout" (seconds). Throws SettingsError.
    static MpvOptions from_settings(const base::Settings& settings);
    static MpvOptions from_settings();  // of base::settings()
};

class MpvMedia final : public Media {
  public:
    // An mpv that cannot start makes every open() fail with the reason.
    explicit MpvMedia(const MpvOptions& options);
    ~MpvMedia() override;
    MpvMedia(const MpvMedia&) = delete;
    MpvMedia& operator=(const MpvMedia&) = delete;

    void open(const MediaSource& source) override;
    void close() override;
    void set_paused(bool paused) override;
    void seek(double seconds) override;
    void set_speed(double speed) override;
    void set_volume(double volume) override;
    void set_muted(bool muted) override;
    std::vector<MediaEvent> update(double game_dt) override;
    double position() const override;
    double duration() const override;
    const FrameSource& frames() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace video
