/*
 * Turns requests for sample videos and thumbnails into ffmpeg command lines and runs them as child
 * processes. The add calls create the output folder and try the cache at once; on a miss they
 * append a job to a shared list. No process starts until run_all(), which works through that list,
 * waits for its children and, when all went well, copies the results into the cache before
 * emptying the list.
 */
#include "server/MediaMaker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <deque>

#include <fmt/format.h>

extern char** environ;

namespace server {
namespace {

// ffmpeg processes running at once while seeding.
constexpr std::size_t kParallelJobs = 8;
// Two frames a second carry the running clock and keep seeding fast.
constexpr int kVideoFps = 2;
// Part of every cache name: raise it when the way media is made changes.
constexpr int kMediaVersion = 1;
constexpr const char* kVideoSize = "320x180";
constexpr const char* kThumbSize = "480x270";

constexpr std::array<const char*, 8> kShades{"0x2f4f6f", "0x6f2f4f", "0x2f6f4f", "0x6f5f2f",
                                             "0x4f2f6f", "0x2f5f6f", "0x5f6f2f", "0x6f3f2f"};

// source() puts the label unescaped inside the quoted text of the filter graph, so quotes, colons
// and percent signs must be refused here.
bool plain_label(const std::string& label) {
    if (label.empty()) return false;
    for (char c : label)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// The pointers borrow the strings of `args`, which outlive the call; the null ends the list.
// Returns -1 when no process could be started.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

}  // namespace

MediaMaker::MediaMaker(std::filesystem::path ffmpeg, std::filesystem::path cache)
    : ffmpeg_(std::move(ffmpeg)), cache_(std::move(cache)) {
    // The first font that exists wins. With neither present font_ stays empty, and source() then
    // leaves the text out instead of failing.
    for (const char* candidate : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                  "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec)) {
            font_ = candidate;
            break;
        }
    }
}

std::string MediaMaker::source(const std::string& label, unsigned shade, const char* size, int fps,
                               double seconds, int font_size, bool clock) const {
    if (!plain_label(label))
        throw MediaError(fmt::format("label \"{}\" is not a plain name", label));
    // Any shade is valid because it wraps around the table: 10 picks entry 2 of the 8.
    std::string graph =
        fmt::format("color=c={}:size={}:rate={}", kShades[shade % kShades.size()], size, fps);
    // Rounded up so the video is never shorter than asked: 61.2 becomes 62 seconds, or 124 frames
    // at 2 a second.
    if (seconds > 0) graph += fmt::format(":duration={}", std::ceil(seconds));
    // The colon in the clock expression is escaped because a bare one would separate drawtext
    // options.
    if (!font_.empty())
        graph += fmt::format(
            ",drawtext=fontfile={}:text='{}{}':fontsize={}:fontcolor=white:x=(w-tw)/2:y=(h-th)/2",
            font_.string(), label, clock ? "  %{pts\\:hms}" : "", font_size);
    return graph;
}

void MediaMaker::add_video(const std::filesystem::path& out, double seconds,
                           const std::string& label, unsigned shade) {
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!(seconds > 0)) throw MediaError(fmt::format("video {} needs a length", label));
    std::filesystem::create_directories(out.parent_path());
    // Uses the rounded length, as source() does, so 61.2 and 62 seconds share one cached file.
    std::string key =
        fmt::format("video-{}-{}-{}-v{}.mp4", label, std::ceil(seconds), shade, kMediaVersion);
    if (from_cache(out, key)) return;
    // clang-format off
    queue({ffmpeg_.string(), "-v", "error", "-nostdin", "-y", "-f", "lavfi",
           "-i", source(label, shade, kVideoSize, kVideoFps, seconds, 24, true),
           "-c:v", "libx264", "-preset", "ultrafast", "-crf", "35", "-pix_fmt", "yuv420p",
           "-movflags", "+faststart", out.string()},
          key);
    // clang-format on
}

// The length of 0 gives an endless source; "-frames:v 1" is what ends the run.
void MediaMaker::add_thumbnail(const std::filesystem::path& out, const std::string& label,
                               unsigned shade) {
    std::filesystem::create_directories(out.parent_path());
    std::string key = fmt::format("thumb-{}-{}-v{}.jpg", label, shade, kMediaVersion);
    if (from_cache(out, key)) return;
    queue({ffmpeg_.string(), "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
           source(label, shade, kThumbSize, 1, 0, 48, false), "-frames:v", "1", "-q:v", "4",
           out.string()},
          key);
}

bool MediaMaker::from_cache(const std::filesystem::path& out, const std::string& key) {
    if (cache_.empty()) return false;
    std::error_code ec;
    // Any failed copy counts as a miss. Whatever it left at `out` is replaced later, since the
    // queued command has "-y".
    std::filesystem::copy_file(cache_ / key, out, std::filesystem::copy_options::overwrite_existing,
                               ec);
    return !ec;
}

void MediaMaker::queue(std::vector<std::string> args, const std::string& key) {
    jobs_.push_back({std::move(args), cache_.empty() ? std::filesystem::path() : cache_ / key});
}

void MediaMaker::run_all() {
    // Our own children only, oldest first: the process may have others.
    std::deque<std::pair<pid_t, std::string>> running;
    std::string failure;
    // Waits for the oldest child even if a younger one ends sooner. Only the first failed run is
    // recorded, and death by a signal counts as failure too.
    auto reap_one = [&] {
        auto [pid, made] = running.front();
        running.pop_front();
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (failure.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            failure = fmt::format("ffmpeg failed making {}", made);
    };
    for (const auto& job : jobs_) {
        if (!failure.empty()) break;
        while (running.size() >= kParallelJobs)
            reap_one();
        pid_t pid = spawn(job.args);
        if (pid < 0) {
            failure = fmt::format("cannot run {} (is ffmpeg installed?)", ffmpeg_.string());
            break;
        }
        running.emplace_back(pid, job.args.back());
    }
    // Reached after a failure as well, so no child is left running or unreaped when the error is
    // thrown.
    while (!running.empty())
        reap_one();
    // Must come before the clear, as it reads jobs_. After a failure nothing is cached, not even
    // the files that were made.
    if (failure.empty()) keep_in_cache();
    jobs_.clear();
    if (!failure.empty()) throw MediaError(failure);
}

void MediaMaker::keep_in_cache() const {
    // A cache that cannot be written only costs time at the next seed.
    std::error_code ec;
    for (const Job& job : jobs_) {
        if (job.cached.empty()) continue;
        std::filesystem::create_directories(job.cached.parent_path(), ec);
        // Copied under a name with the process id, then renamed within the same folder, so another
        // process sees a whole cached file or none.
        std::filesystem::path temporary = job.cached;
        temporary += fmt::format(".{}", ::getpid());
        std::filesystem::copy_file(job.args.back(), temporary,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        if (!ec) std::filesystem::rename(temporary, job.cached, ec);
        if (ec) std::filesystem::remove(temporary, ec);
    }
}

}  // namespace server
