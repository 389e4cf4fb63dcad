#pragma once
// The file video player (the video-texture player of a study screen): plays the file named by
// `file_name` (a path, a "file://" path, or an http(s) address of a video file) and reads and
// seeks in whole milliseconds. What the advert study relies on:
//   - state: not ready, ready, ended, playing, paused, stopped or error, and initialised();
//   - position_ms(): 0 whenever the state is not ended, playing or paused;
//   - seek_ms(): acts only when initialised and ready, playing or paused, else ignored;
//   - pause(): pauses when playing (before playback has begun it withdraws the wish to play);
//   - play(): loads `file_name` when needed (nothing loaded yet, a different name, or after an
//     error), then starts, resumes, or replays from the start once ended.
// With `auto_play` set it plays as soon as it starts (its object first active).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/video/VideoPlayer.h"

namespace video {

enum class FileState { not_ready, ready, ended, playing, paused, stopped, error };

class FilePlayer : public VideoPlayer {
  public:
    FilePlayer() = default;
    explicit FilePlayer(BackendKind backend) : VideoPlayer(backend) {}

    std::string file_name;  // set in the scene
    bool auto_play = false;

    // Loads `file_name` without playing (again only when it changed or failed).
    void load();
    void play() override;
    bool seek_ms(std::int64_t milliseconds);
    std::int64_t position_ms() const;
    std::int64_t length_ms() const;

    FileState file_state() const;
    bool initialised() const { return playback().loaded(); }

  protected:
    void on_start() override;

  private:
    bool needs_load() const;
};

}  // namespace video
