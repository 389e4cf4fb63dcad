/*
 * Lets a video player be driven by a file name and whole milliseconds. play() first loads the
 * named file if needs_load() says so and then hands over to VideoPlayer::play(); the seek and
 * position calls go through file_state(), which narrows the playback states to those a caller
 * sees.
 */
#include "platform/video/FilePlayer.h"

#include <cmath>

namespace video {
namespace {

// Rounds down, but a value such as 1233.9999999, left by binary fractions, still counts as 1234
// thanks to the added millionth.
std::int64_t to_milliseconds(double seconds) {
    return static_cast<std::int64_t>(std::floor(seconds * 1000.0 + 1e-6));
}

}  // namespace

void FilePlayer::on_start() {
    if (auto_play) play();
}

// A file that has ended under the same name is not loaded again, while a stopped one is.
bool FilePlayer::needs_load() const {
    switch (playback().state()) {
        case PlaybackState::idle:
        case PlaybackState::stopped:
        case PlaybackState::error:
            return true;
        default:
            return playback().source() != file_name;
    }
}

void FilePlayer::load() {
    if (needs_load()) open_source(file_name);
}

void FilePlayer::play() {
    load();
    VideoPlayer::play();
}

bool FilePlayer::seek_ms(std::int64_t milliseconds) {
    const FileState state = file_state();
    // Ended is not in this list, so for a finished video the call returns false and moves nothing.
    if (state != FileState::ready && state != FileState::playing && state != FileState::paused)
        return false;
    return playback().seek(static_cast<double>(milliseconds) / 1000.0);
}

std::int64_t FilePlayer::position_ms() const {
    const FileState state = file_state();
    if (state != FileState::ended && state != FileState::playing && state != FileState::paused)
        return 0;
    return to_milliseconds(playback().position());
}

std::int64_t FilePlayer::length_ms() const {
    return to_milliseconds(playback().length());
}

FileState FilePlayer::file_state() const {
    switch (playback().state()) {
        case PlaybackState::idle:
        case PlaybackState::loading:
            return FileState::not_ready;
        case PlaybackState::ready:
            return FileState::ready;
        case PlaybackState::playing:
            return FileState::playing;
        case PlaybackState::paused:
            return FileState::paused;
        case PlaybackState::ended:
            return FileState::ended;
        case PlaybackState::stopped:
            return FileState::stopped;
        case PlaybackState::error:
            return FileState::error;
    }
    return FileState::not_ready;
}

}  // namespace video
