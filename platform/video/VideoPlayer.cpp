/*
 * Drives one Playback from a per-frame hook and turns what it reports into bound events. Opening,
 * failing and stopping all pass through begin_source(), whose new generation number cuts off
 * events still waiting from before.
 */
#include "platform/video/VideoPlayer.h"

namespace video {

VideoPlayer::VideoPlayer(std::optional<BackendKind> backend)
    : playback_([backend] { return backend ? make_media(*backend) : make_media(); }) {}

void VideoPlayer::on_create() {
    // The check keeps a repeated call from adding a second hook, which would poll twice a frame.
    if (!hook_) hook_ = engine().add_frame_hook(engine::FrameStage::polling, [this] { poll(); });
}

void VideoPlayer::on_destroy() {
    if (hook_) engine().remove_frame_hook(*hook_);
    hook_.reset();
    queued_.clear();
    playback_.stop();
}

void VideoPlayer::begin_source() {
    // Clearing the queue is not enough: poll() may be in the middle of a batch it has already
    // taken out, and the changed number is what ends it.
    ++generation_;
    queued_.clear();
}

void VideoPlayer::open_source(std::string_view source) {
    begin_source();
    playback_.open(source);
}

void VideoPlayer::fail_source(std::string message) {
    begin_source();
    playback_.fail(std::move(message));
}

void VideoPlayer::play() {
    playback_.play();
}

void VideoPlayer::pause() {
    playback_.pause();
}

void VideoPlayer::stop() {
    begin_source();
    playback_.stop();
}

std::pair<PlayerEvent*, std::string_view> VideoPlayer::slot(PlaybackEvent event) {
    switch (event) {
        case PlaybackEvent::prepared:
            return {&prepared, "prepared"};
        case PlaybackEvent::ready_to_start:
            return {&ready_to_start, "ready to start"};
        case PlaybackEvent::initial_buffering_done:
            return {&initial_buffering_done, "initial buffering done"};
        case PlaybackEvent::started:
            return {&started, "started"};
        case PlaybackEvent::finished:
            return {&finished, "finished"};
        case PlaybackEvent::error:
            return {&error, "error"};
    }
    // Reached only by a value outside the enumerators.
    return {&error, "error"};
}

void VideoPlayer::poll() {
    const std::uint64_t generation = generation_;
    std::vector<std::pair<PlayerEvent*, std::string_view>> due;
    // Taking the queue out first lets a handler queue further events for the next poll without
    // disturbing this loop.
    due.swap(queued_);
    for (PlaybackEvent event : playback_.update(engine().time().delta()))
        due.push_back(slot(event));
    for (const auto& [event, name] : due) {
        event->fire(name);
        // A handler that destroyed this player or opened something else ends this batch.
        if (!alive() || generation != generation_) return;
    }
}

}  // namespace video
