#pragma once
// Sample media for seeded lessons, made by Debian's ffmpeg: H.264 videos of a given length with
// the lesson's name and a running clock on a plain background, and JPEG thumbnails. Jobs are
// queued and then run together, several ffmpeg processes at a time; ffmpeg is started directly
// (no shell) with arguments of the program's own, and labels are restricted to plain names.
// With a cache folder, a file made once for the same label, length and shade is copied from
// there instead of being made again.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct MediaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class MediaMaker {
  public:
    explicit MediaMaker(std::filesystem::path ffmpeg = "ffmpeg", std::filesystem::path cache = {});

    // A video of at least `seconds` seconds. `label` (letters, digits, "_" and "-") is drawn on
    // it; `shade` picks its background colour.
    void add_video(const std::filesystem::path& out, double seconds, const std::string& label,
                   unsigned shade);
    // A 480x270 picture, over 500 bytes, with `label` on it.
    void add_thumbnail(const std::filesystem::path& out, const std::string& label, unsigned shade);

    // Runs every queued job; throws MediaError naming the first one that failed (ffmpeg
    // missing, or a failed run), after every started process has ended.
    void run_all();

  private:
    struct Job {
        std::vector<std::string> args;  // the output file last
        std::filesystem::path cached;   // where the made file is kept; empty without a cache
    };
    // The lavfi source: a plain background with the label (and a clock) drawn on it.
    std::string source(const std::string& label, unsigned shade, const char* size, int fps,
                       double seconds, int font_size, bool clock) const;
    // Copies a cached file to `out` (true), or queues `args` and remembers where to keep it.
    bool from_cache(const std::filesystem::path& out, const std::string& key);
    void queue(std::vector<std::string> args, const std::string& key);
    void keep_in_cache() const;

    std::filesystem::path ffmpeg_;
    std::filesystem::path cache_;
    std::filesystem::path font_;
    std::vector<Job> jobs_;
};

}  // namespace server
