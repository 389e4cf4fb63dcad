#pragma once
// A 3-second H.264 movie (a moving test picture with a tone, 320 x 240, 25 frames a second)
// made by Debian's ffmpeg for the tests of the real media engine: made once per build tree and
// copied from there afterwards.
#include <filesystem>

namespace videotest {

inline constexpr double kMovieSeconds = 3.0;
inline constexpr int kMovieWidth = 320;
inline constexpr int kMovieHeight = 240;

// False when ffmpeg is missing or could not make it in time.
bool make_movie(const std::filesystem::path& file);

}  // namespace videotest
