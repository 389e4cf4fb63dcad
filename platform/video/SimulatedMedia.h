#pragma once
// The media engine every test plays through: no decoding, a clock instead. While playing, the
// position grows by the frame's game time times the speed, so it is exactly reproducible on the
// virtual clock. Each source behaves as SimulatedSources lists it (length, start delay, never
// starting, failing, seek latency in frames). It shows a small test picture that changes every
// tenth of a second of position.
//
// Timeline of a source: the update after open() reports `loaded` (or `failed`); once unpaused
// it waits the start delay, reports `restarted` and from the next update on advances; at the
// length it reports `ended` and pauses. A seek lands in the update `seek_latency_frames` after
// it was asked for (at once when 0), reporting `restarted`; until then the position stays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/Media.h"
#include "platform/video/SimulatedSources.h"

namespace video {

class SimulatedMedia final : public Media {
  public:
    void open(const MediaSource& source) override;
    void close() override;
    void set_paused(bool paused) override;
    void seek(double seconds) override;
    void set_speed(double speed) override { speed_ = speed; }
    void set_volume(double volume) override { volume_ = volume; }
    void set_muted(bool muted) override { muted_ = muted; }
    std::vector<MediaEvent> update(double game_dt) override;
    double position() const override { return position_; }
    double duration() const override { return phase_ == Phase::open ? length_ : 0.0; }
    const FrameSource& frames() const override { return frames_; }

    double volume() const { return volume_; }
    bool muted() const { return muted_; }

  private:
    enum class Phase { closed, opening, open, failed };

    void land_seek(std::vector<MediaEvent>& events);
    void advance(double game_dt, std::vector<MediaEvent>& events);
    void draw_picture();

    Phase phase_ = Phase::closed;
    SimulatedSource config_;
    double length_ = kDefaultSimulatedLength;
    std::string failure_;
    bool paused_ = true;
    bool flowing_ = false;
    bool ended_ = false;
    double waited_ = 0.0;
    double position_ = 0.0;
    double speed_ = 1.0;
    double volume_ = 1.0;
    bool muted_ = false;
    std::optional<double> seek_target_;
    int seek_frames_left_ = 0;
    std::vector<MediaEvent> queued_;
    FrameSource frames_;
    std::int64_t drawn_tenth_ = -1;
};

}  // namespace video
