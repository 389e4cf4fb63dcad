/*
 * Turns the raw events and clock of one media engine into the states and events a player shows.
 * open() checks the source, makes the engine if there is none yet and hands it the source; play(),
 * pause() and seek() then steer the engine and keep track of the wish to play. update() first
 * delivers what fail() queued, then passes the engine's events through handle() and lets
 * detect_start() compare positions between updates. The flags that reset_progress() clears belong
 * to one source, while speed, volume and muting carry over to the next.
 */
#include "platform/video/Playback.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "platform/base/Log.h"

namespace video {
namespace {

// A position that grew by less than this has not moved.
constexpr double kAdvanceEpsilon = 1e-6;

}  // namespace

std::string_view playback_state_name(PlaybackState state) {
    switch (state) {
        case PlaybackState::idle:
            return "idle";
        case PlaybackState::loading:
            return "loading";
        case PlaybackState::ready:
            return "ready";
        case PlaybackState::playing:
            return "playing";
        case PlaybackState::paused:
            return "paused";
        case PlaybackState::ended:
            return "ended";
        case PlaybackState::stopped:
            return "stopped";
        case PlaybackState::error:
            return "error";
    }
    // Reached only by a value outside the enumeration, since every enumerator returns above.
    return "unknown";
}

Playback::Playback(MediaMaker maker) : maker_(std::move(maker)) {}

// Leaves state_, source_ and error_ alone; the callers set those themselves.
void Playback::reset_progress() {
    want_play_ = false;
    buffered_ = false;
    started_ = false;
    seek_pending_ = false;
    have_last_ = false;
    last_position_ = 0.0;
}

void Playback::open(std::string_view source) {
    reset_progress();
    // Events still waiting from the previous source must not be delivered as if they belonged to
    // this one.
    queued_.clear();
    error_.clear();
    source_ = std::string(source);
    SourceCheck check = check_media_source(source);
    if (!check.source) {
        fail(std::move(check.error));
        return;
    }
    // The engine is kept between sources. When the maker throws or returns null, media_ stays
    // empty, so the next open() tries again.
    if (!media_) {
        try {
            media_ = maker_();
        } catch (const std::exception& e) {
            fail(fmt::format("no video engine: {}", e.what()));
            return;
        }
        if (!media_) {
            fail("no video engine");
            return;
        }
    }
    // The setters store their values even while there is no engine, so a newly made one has to be
    // given them here.
    media_->set_speed(speed_);
    media_->set_volume(volume_);
    media_->set_muted(muted_);
    try {
        media_->open(*check.source);
    } catch (const std::exception& e) {  // a setting it reads is unusable
        fail(e.what());
        return;
    }
    state_ = PlaybackState::loading;
}

// Closes the engine first, so a refused source does not leave the previous one playing. The event
// waits in queued_ until the next update(), because there is no event list to add to out here.
void Playback::fail(std::string message) {
    if (media_) media_->close();
    reset_progress();
    state_ = PlaybackState::error;
    // Logged before the move below, which empties `message`.
    base::log_warning(fmt::format("video: {}", message));
    error_ = std::move(message);
    queued_.push_back(PlaybackEvent::error);
}

void Playback::stop() {
    if (state_ == PlaybackState::idle) return;
    if (media_) media_->close();
    reset_progress();
    queued_.clear();
    state_ = PlaybackState::stopped;
}

// Since these states are only reached after the engine reported `loaded`, the other methods use
// media_ without a null check once this is true.
bool Playback::loaded() const {
    switch (state_) {
        case PlaybackState::ready:
        case PlaybackState::playing:
        case PlaybackState::paused:
        case PlaybackState::ended:
            return true;
        default:
            return false;
    }
}

void Playback::play() {
    switch (state_) {
        // Nothing to unpause yet: handle() acts on want_play_ when `loaded` arrives.
        case PlaybackState::loading:
            want_play_ = true;
            return;
        // The state stays ready here; detect_start() changes it to playing once the position is
        // seen to move.
        case PlaybackState::ready:
            want_play_ = true;
            media_->set_paused(false);
            return;
        case PlaybackState::paused:
            want_play_ = true;
            media_->set_paused(false);
            state_ = PlaybackState::playing;
            return;
        case PlaybackState::ended:
            // Still at the end (a seek would have left this state): play it again from the start.
            want_play_ = true;
            // The seek comes before the unpause because an engine may ignore an unpause at its
            // end, as SimulatedMedia does.
            media_->seek(0.0);
            seek_pending_ = true;
            have_last_ = false;
            media_->set_paused(false);
            // A source can end without having started, for instance after a seek to the end while
            // ready. It goes back to ready so that detect_start() can still report `started`.
            state_ = started_ ? PlaybackState::playing : PlaybackState::ready;
            return;
        case PlaybackState::playing:
            return;
        case PlaybackState::idle:
        case PlaybackState::stopped:
        case PlaybackState::error:
            base::log_debug(
                fmt::format("video: play ignored while {}", playback_state_name(state_)));
            return;
    }
}

void Playback::pause() {
    switch (state_) {
        case PlaybackState::loading:
            want_play_ = false;
            return;
        case PlaybackState::ready:
            want_play_ = false;
            media_->set_paused(true);
            return;
        case PlaybackState::playing:
            want_play_ = false;
            media_->set_paused(true);
            state_ = PlaybackState::paused;
            return;
        default:
            return;
    }
}

bool Playback::seek(double seconds) {
    if (!loaded() || !std::isfinite(seconds)) return false;
    double target = std::max(seconds, 0.0);
    // A length of 0 means unknown and sets no upper limit. With a length of 10, a seek to 12 goes
    // to 10 and one to -3 goes to 0.
    if (const double len = media_->duration(); len > 0.0) target = std::min(target, len);
    media_->seek(target);
    seek_pending_ = true;
    have_last_ = false;
    // Seeking away from the end does not resume playback; it waits for play().
    if (state_ == PlaybackState::ended) {
        want_play_ = false;
        state_ = started_ ? PlaybackState::paused : PlaybackState::ready;
    }
    return true;
}

bool Playback::set_speed(double speed) {
    if (!std::isfinite(speed) || speed < kMinSpeed || speed > kMaxSpeed) {
        base::log_warning(fmt::format("video: speed {} refused; it must be from {} to {}", speed,
                                      kMinSpeed, kMaxSpeed));
        return false;
    }
    speed_ = speed;
    if (media_) media_->set_speed(speed);
    return true;
}

void Playback::set_volume(double volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0, 1.0);
    if (media_) media_->set_volume(volume_);
}

void Playback::set_muted(bool muted) {
    muted_ = muted;
    if (media_) media_->set_muted(muted);
}

std::vector<PlaybackEvent> Playback::update(double game_dt) {
    std::vector<PlaybackEvent> out;
    // The swap delivers the queued events ahead of the engine's and leaves queued_ empty, so none
    // is delivered twice.
    out.swap(queued_);
    if (!media_) return out;
    for (const MediaEvent& event : media_->update(game_dt)) {
        handle(event, out);
        // Whatever the engine reported after a failure is dropped.
        if (state_ == PlaybackState::error) break;
    }
    detect_start(out);
    return out;
}

void Playback::handle(const MediaEvent& event, std::vector<PlaybackEvent>& out) {
    switch (event.kind) {
        case MediaEventKind::loaded:
            // A `loaded` that arrives after stop() or an error must not bring the source back.
            if (state_ != PlaybackState::loading) return;
            state_ = PlaybackState::ready;
            out.push_back(PlaybackEvent::prepared);
            out.push_back(PlaybackEvent::ready_to_start);
            if (want_play_) media_->set_paused(false);
            return;
        case MediaEventKind::restarted:
            if (!loaded()) return;
            // The engine has landed, so positions can be compared again, but only with ones read
            // from now on.
            seek_pending_ = false;
            have_last_ = false;
            if (!buffered_) {
                buffered_ = true;
                out.push_back(PlaybackEvent::initial_buffering_done);
            }
            return;
        case MediaEventKind::ended:
            // A repeated end is ignored, so `finished` comes once for each time the end is
            // reached.
            if (!loaded() || state_ == PlaybackState::ended) return;
            if (!started_ && want_play_) {
                // Too short to be seen moving: it did play, so it has started.
                if (!buffered_) out.push_back(PlaybackEvent::initial_buffering_done);
                buffered_ = started_ = true;
                out.push_back(PlaybackEvent::started);
            }
            want_play_ = false;
            seek_pending_ = false;
            state_ = PlaybackState::ended;
            out.push_back(PlaybackEvent::finished);
            return;
        case MediaEventKind::failed:
            if (state_ == PlaybackState::idle || state_ == PlaybackState::stopped ||
                state_ == PlaybackState::error)
                return;
            reset_progress();
            state_ = PlaybackState::error;
            base::log_warning(fmt::format("video: {}", event.message));
            error_ = event.message;
            out.push_back(PlaybackEvent::error);
            return;
    }
}

// Compares the position with that of the previous update, so a start takes at least two updates:
// 0.0 is only remembered, then 0.016 counts as movement. While a seek is pending the remembered
// position is dropped, since a jump from 0 to 30 would otherwise pass for playback.
void Playback::detect_start(std::vector<PlaybackEvent>& out) {
    if (started_ || state_ != PlaybackState::ready || !want_play_ || seek_pending_) {
        have_last_ = false;
        return;
    }
    const double position = media_->position();
    if (have_last_ && position > last_position_ + kAdvanceEpsilon) {
        started_ = true;
        state_ = PlaybackState::playing;
        if (!buffered_) {
            buffered_ = true;
            out.push_back(PlaybackEvent::initial_buffering_done);
        }
        out.push_back(PlaybackEvent::started);
    }
    last_position_ = position;
    have_last_ = true;
}

// Kept within 0 and the length, when that is known, even if the engine's clock runs slightly past
// either.
double Playback::position() const {
    if (!started_ || !loaded()) return 0.0;
    const double len = media_->duration();
    const double position = std::max(media_->position(), 0.0);
    return len > 0.0 ? std::min(position, len) : position;
}

double Playback::length() const {
    return loaded() ? media_->duration() : 0.0;
}

const FrameSource& Playback::frames() const {
    // Static because a reference is returned; it stands in until an engine exists.
    static const FrameSource kNone;
    return media_ ? media_->frames() : kNone;
}

}  // namespace video
