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
constexpr std::size_t parallel_jobs = 8;
constexpr int video_fps = 10;
constexpr const char* video_size = "320x180";
constexpr const char* thumb_size = "480x270";

constexpr std::array<const char*, 8> shades{"0x2f4f6f", "0x6f2f4f", "0x2f6f4f", "0x6f5f2f",
                                            "0x4f2f6f", "0x2f5f6f", "0x5f6f2f", "0x6f3f2f"};

bool plain_label(const std::string& label) {
    if (label.empty()) return false;
    for (char c : label)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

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

MediaMaker::MediaMaker(std::filesystem::path ffmpeg) : ffmpeg_(std::move(ffmpeg)) {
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
    std::string graph =
        fmt::format("color=c={}:size={}:rate={}", shades[shade % shades.size()], size, fps);
    if (seconds > 0) graph += fmt::format(":duration={}", std::ceil(seconds));
    if (!font_.empty())
        graph += fmt::format(
            ",drawtext=fontfile={}:text='{}{}':fontsize={}:fontcolor=white:x=(w-tw)/2:y=(h-th)/2",
            font_.string(), label, clock ? "  %{pts\\:hms}" : "", font_size);
    return graph;
}

void MediaMaker::add_video(const std::filesystem::path& out, double seconds,
                           const std::string& label, unsigned shade) {
    if (!(seconds > 0)) throw MediaError(fmt::format("video {} needs a length", label));
    std::filesystem::create_directories(out.parent_path());
    jobs_.push_back({ffmpeg_.string(),
                     "-v",
                     "error",
                     "-nostdin",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     source(label, shade, video_size, video_fps, seconds, 24, true),
                     "-c:v",
                     "libx264",
                     "-preset",
                     "ultrafast",
                     "-crf",
                     "35",
                     "-pix_fmt",
                     "yuv420p",
                     "-movflags",
                     "+faststart",
                     out.string()});
}

void MediaMaker::add_thumbnail(const std::filesystem::path& out, const std::string& label,
                               unsigned shade) {
    std::filesystem::create_directories(out.parent_path());
    jobs_.push_back({ffmpeg_.string(), "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                     source(label, shade, thumb_size, 1, 0, 48, false), "-frames:v", "1", "-q:v",
                     "4", out.string()});
}

void MediaMaker::run_all() {
    // Our own children only, oldest first: the process may have others.
    std::deque<std::pair<pid_t, std::string>> running;
    std::string failure;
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
        while (running.size() >= parallel_jobs)
            reap_one();
        pid_t pid = spawn(job);
        if (pid < 0) {
            failure = fmt::format("cannot run {} (is ffmpeg installed?)", ffmpeg_.string());
            break;
        }
        running.emplace_back(pid, job.back());
    }
    while (!running.empty())
        reap_one();
    jobs_.clear();
    if (!failure.empty()) throw MediaError(failure);
}

}  // namespace server
