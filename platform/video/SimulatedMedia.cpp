/*
 * Stands in for a real engine with a clock driven by update(). open() only picks the source's
 * behaviour and notes a failure; the next update() reports the outcome, and later ones either
 * count down a seek or, when unpaused, let advance() move the position. Events raised between
 * updates wait in queued_.
 */
#include "platform/video/SimulatedMedia.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Time.h"

namespace video {
namespace {

// A zero, negative or non-finite setting is replaced, so the length stays above 0.
double default_length() {
    const double length =
        base::settings().get_double("video_simulated_length", kDefaultSimulatedLength);
    if (std::isfinite(length) && length > 0.0) return length;
    base::log_warning(fmt::format("setting \"video_simulated_length\" must be above 0; using {}",
                                  kDefaultSimulatedLength));
    return kDefaultSimulatedLength;
}

}  // namespace

void SimulatedMedia::open(const MediaSource& source) {
    close();
    phase_ = Phase::opening;
    if (const SimulatedSource* listed = SimulatedSources::instance().find(source.location)) {
        config_ = *listed;
    } else {
        config_ = SimulatedSource{};
        std::error_code ec;
        // The error code overload keeps a file system error from throwing; such a path counts as
        // missing.
        if (source.local && !std::filesystem::is_regular_file(source.location, ec))
            failure_ = fmt::format("no video file at \"{}\"", source.location);
    }
    if (config_.fails && failure_.empty())
        failure_ = fmt::format("\"{}\" cannot be played", source.location);
    const bool listed_length =
        config_.length && std::isfinite(*config_.length) && *config_.length > 0;
    length_ = listed_length ? *config_.length : default_length();
}

// Speed, volume and muting are kept. drawn_tenth_ goes to -1 so that the picture at position 0 is
// drawn again.
void SimulatedMedia::close() {
    phase_ = Phase::closed;
    failure_.clear();
    paused_ = true;
    flowing_ = false;
    ended_ = false;
    waited_ = 0.0;
    position_ = 0.0;
    seek_target_.reset();
    queued_.clear();
    frames_.clear();
    drawn_tenth_ = -1;
}

void SimulatedMedia::set_paused(bool paused) {
    if (!paused && ended_) return;  // stays at the end until a seek moves it away
    paused_ = paused;
}

void SimulatedMedia::seek(double seconds) {
    if (phase_ != Phase::open) return;
    ended_ = false;
    seek_target_ = std::clamp(seconds, 0.0, length_);
    seek_frames_left_ = config_.seek_latency_frames;
    // Without latency the position moves at once, but the event still waits for the next update().
    if (seek_frames_left_ <= 0) land_seek(queued_);
}

void SimulatedMedia::land_seek(std::vector<MediaEvent>& events) {
    position_ = *seek_target_;
    seek_target_.reset();
    events.push_back({MediaEventKind::restarted, {}});
}

std::vector<MediaEvent> SimulatedMedia::update(double game_dt) {
    std::vector<MediaEvent> events;
    events.swap(queued_);
    if (phase_ == Phase::opening) {
        if (!failure_.empty()) {
            phase_ = Phase::failed;
            events.push_back({MediaEventKind::failed, failure_});
        } else {
            phase_ = Phase::open;
            events.push_back({MediaEventKind::loaded, {}});
        }
    } else if (phase_ == Phase::open) {
        // Checked before the pause, so a seek also lands while paused. With a latency of 2, the
        // first update leaves 1 and the second lands.
        if (seek_target_) {
            if (--seek_frames_left_ <= 0) land_seek(events);
        } else if (!paused_) {
            advance(game_dt, events);
        }
    }
    if (phase_ == Phase::open) draw_picture();
    return events;
}

// The update that completes the delay does not move the position. With a delay of 0.5 and steps of
// 0.25, the second reports `restarted` and the third moves.
void SimulatedMedia::advance(double game_dt, std::vector<MediaEvent>& events) {
    if (!flowing_) {
        if (config_.never_starts) return;
        waited_ += game_dt;
        if (waited_ + engine::kTimeEpsilon < config_.start_delay) return;
        flowing_ = true;
        events.push_back({MediaEventKind::restarted, {}});
        return;
    }
    position_ += game_dt * speed_;
    // The tolerance keeps rounding in the summed steps from delaying the end by one update.
    if (position_ + engine::kTimeEpsilon >= length_) {
        position_ = length_;
        ended_ = true;
        paused_ = true;
        events.push_back({MediaEventKind::ended, {}});
    }
}

void SimulatedMedia::draw_picture() {
    // The small addition absorbs rounding: ten steps of 0.1 add up to just under 1.0 and would
    // otherwise give 9 instead of 10.
    const auto tenth = static_cast<std::int64_t>(std::floor(position_ * 10.0 + 1e-6));
    if (tenth == drawn_tenth_) return;
    drawn_tenth_ = tenth;
    const int w = std::max(config_.width, 1);
    const int h = std::max(config_.height, 1);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const auto blue = static_cast<std::uint8_t>((tenth * 37) % 256);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Red runs from 0 to 255 across the width; the inner maximum avoids dividing by zero
            // when it is 1.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(w - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(h - 1, 1));
            p[2] = blue;
            p[3] = 255;
        }
    frames_.publish(w, h, std::move(rgba));
}

}  // namespace video
