/*
 * Makes the test movie by running ffmpeg on generated picture and sound, keeps one copy in the
 * work folder and copies it to where a test wants it. Failures come back as false, so a caller can
 * decide what a machine without ffmpeg means for it.
 */
#include "MovieFile.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "tests/support/ChildProcess.h"

namespace videotest {
namespace {

namespace fs = std::filesystem;

// A loaded machine under the sanitizers takes a few seconds; a hung ffmpeg is stopped.
constexpr testkit::Millis kFfmpegLimit{120000};

bool run_ffmpeg(const fs::path& file) {
    try {
        // The container is named with "-f mp4" because the output name ends in ".making", from
        // which ffmpeg could not tell the format.
        testkit::ChildProcess ffmpeg =
            testkit::ChildProcess::start({"ffmpeg",    "-hide_banner",
                                          "-loglevel", "error",
                                          "-nostdin",  "-y",
                                          "-f",        "lavfi",
                                          "-i",        "testsrc=size=320x240:rate=25:duration=3",
                                          "-f",        "lavfi",
                                          "-i",        "sine=frequency=440:duration=3",
                                          "-c:v",      "libx264",
                                          "-pix_fmt",  "yuv420p",
                                          "-c:a",      "aac",
                                          "-shortest", "-f",
                                          "mp4",       file.string()});
        return ffmpeg.wait(kFfmpegLimit).exited_with(0) && fs::exists(file);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool make_movie(const fs::path& file) {
    const fs::path kept = fs::path(VESK_TEST_WORK_DIR) / "movie.mp4";
    std::error_code ec;
    if (!fs::exists(kept, ec)) {
        // Made beside the kept copy and renamed into place, so another test process never
        // copies half a movie.
        fs::create_directories(kept.parent_path(), ec);
        fs::path making = kept;
        // The process id keeps two test processes from writing the same file. If both get this
        // far, each renames a complete movie into place.
        making += "." + std::to_string(::getpid()) + ".making";
        if (!run_ffmpeg(making)) {
            fs::remove(making, ec);
            return false;
        }
        fs::rename(making, kept, ec);
        if (ec) return false;
    }
    fs::copy_file(kept, file, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

}  // namespace videotest
