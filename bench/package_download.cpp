// A 100 MB advert package from the makers' server on the loopback, downloaded and unpacked by
// DownLoadManager, against curl fetching and `unzip -P` extracting the same file. Goals: our
// time <= 1.5x the sum of theirs, and resident memory growth during the download <= 16 MB.
//
//   bench_package_download [MAKERS_SERVER_BINARY]
//
// The server runs as a process of its own, so the resident memory is this process's alone. The
// engine's frames run back to back and, for the figure a learner sees, at 60 a second.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/DownLoadManager.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/zip/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The random words written to the video are 8 bytes each, so this must stay a multiple of 8:
// 100,000,000 / 8 = 12,500,000 words cover the file exactly. Any other count would make the write
// read past the end of the vector.
constexpr std::size_t kVideoBytes = 100'000'000;
constexpr const char* kZipPw = "bench-package-pw";
constexpr const char* kKey = "ad_bench";
constexpr int kRounds = 3;
constexpr double kGoalRatio = 1.5;
constexpr double kGoalGrowthMb = 16.0;
constexpr double kFrameSeconds = 1.0 / 60.0;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Takes its own copy, so sorting leaves the caller's rounds in order. Three values give index 1,
// the middle one; an even count gives the upper of the two middle values. The vector must not be
// empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Resident memory of this process, in MB.
double resident_mb() {
    // The first two fields of statm are the total and the resident size, both in pages. With pages
    // of 4096 bytes, 5,000 resident pages come to 20.48 MB. If the file can't be read, the result
    // is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The makers' server over `root`, as a child process; its port once it listens.
struct ServerProcess {
    // Stays -1 when the pipe or the fork failed, and goes back to -1 after stop(), so a positive
    // value means there is a child to end.
    pid_t pid = -1;
    // Stays 0 until the server has printed its listening line; main takes 0 as a failed start.
    int port = 0;
    ServerProcess(const fs::path& binary, const fs::path& root) {
        int out[2];
        if (::pipe(out) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            const std::string data = root.string();
            ::execl(binary.c_str(), binary.c_str(), "--data", data.c_str(), "--port", "0",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // The parent has closed its copy of the write end by now, so a server that exits early
        // ends the loop below with end of file instead of leaving it blocked. The stream stays
        // open after the port is read: closing it would leave the server's later output without a
        // reader.
        FILE* lines = ::fdopen(out[0], "r");
        char line[256];
        while (lines != nullptr && std::fgets(line, sizeof line, lines) != nullptr)
            if (std::sscanf(line, "listening on %d", &port) == 1) break;
    }
    ~ServerProcess() { stop(); }
    void stop() {
        // Makes a second call harmless: main stops the server before it deletes the data root, and
        // the destructor calls this again. The check also keeps -1 away from kill, where it would
        // address every process this user may signal.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
};

// Runs a shell command; its wall time in seconds, or a negative number when it failed.
double timed(const std::string& command) {
    // The time covers the shell's own start as well as the command. A failure is -1.0 and not an
    // exception, so main has to look for negative values before it uses the times.
    const auto start = Clock::now();
    if (std::system(command.c_str()) != 0) return -1.0;
    return seconds_since(start);
}

struct Ours {
    double seconds = 0;
    double growth_mb = 0;          // while the package is transferred
    double install_growth_mb = 0;  // from the start to the end, the unpacking included
    bool succeeded = false;
};

// Each run starts from an emptied phone folder and a new engine, so nothing downloaded or unpacked
// by an earlier run can shorten this one. With `paced` false the frames follow each other without
// a pause.
Ours run_ours(const fs::path& phone, bool paced) {
    fs::remove_all(phone);
    engine::EngineConfig config;
    config.data_dir = phone / "data";
    config.cache_dir = phone / "cache";
    engine::Engine engine(config);
    Pelto_Statics::local_parent_path = phone.string();
    Pelto_Statics::local_download_path = (phone / "download").string();
    Pelto_Statics::local_contents_path = (phone / "download/contents").string();
    auto& manager = engine.create_object(DownLoadManager::kObjectName).add<DownLoadManager>();
    // One frame runs before the clock and the memory baseline are taken, which keeps the first
    // frame's work out of both.
    engine.tick(kFrameSeconds);

    Ours ours;
    const double before = resident_mb();
    double highest = before;
    double highest_overall = before;
    const auto start = Clock::now();
    const auto id =
        manager.start_routine(manager.IEnum_download_contentFile(nullptr, std::string(kKey)));
    auto next_frame = start;
    while (manager.routine_running(id)) {
        engine.tick(kFrameSeconds);
        const double now = resident_mb();
        // Memory is sampled once a frame. The transfer figure takes samples only while the manager
        // shows progress, the overall figure takes them all. Both start at `before`, so a growth
        // is never negative.
        if (manager.is_show_progress) highest = std::max(highest, now);
        highest_overall = std::max(highest_overall, now);
        if (paced) {
            // Deadlines are added up from the start, 16,666 microseconds apart, and not counted
            // from the end of the last frame. After a slow frame the deadline may already have
            // passed; sleep_until then returns at once and the loop catches up.
            next_frame += std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6));
            std::this_thread::sleep_until(next_frame);
        }
    }
    ours.seconds = seconds_since(start);
    ours.growth_mb = highest - before;
    ours.install_growth_mb = highest_overall - before;
    ours.succeeded = manager.is_succeed;
    return ours;
}

}  // namespace

int main(int argc, char** argv) {
    base::set_log_min_level(base::LogLevel::error);
    const fs::path server_binary =
        argc > 1 ? fs::path(argv[1]) : fs::path(argv[0]).parent_path() / "makers_server";
    const fs::path dir =
        fs::temp_directory_path() / ("vesk-package-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path contents = dir / "root/main/peltamor_vidad/public/contents";
    fs::create_directories(contents);

    // A package like the seed's: a video (incompressible, as video is) and the seed study file.
    {
        // The fixed seed gives the same bytes in every run, so results can be compared between
        // runs.
        std::mt19937_64 random(20240301);
        std::vector<std::uint64_t> words(kVideoBytes / sizeof(std::uint64_t));
        for (auto& w : words)
            w = random();
        // The stream is a temporary, closed at the end of this statement; the whole video is on
        // disk before the zip writer opens it.
        std::ofstream(dir / "video.mp4", std::ios::binary)
            .write(reinterpret_cast<const char*>(words.data()),
                   static_cast<std::streamsize>(kVideoBytes));
    }
    zipfile::write_encrypted_zip(contents / (std::string(kKey) + ".zip"),
                                 {{std::string(kKey) + ".mp4", dir / "video.mp4"},
                                  {std::string(kKey) + ".wux",
                                   fs::path(VESK_ASSETS_DIR) / "seed/adverts/study/ad_milk.wux"}},
                                 kZipPw);
    fs::remove(dir / "video.mp4");
    const auto zip_bytes = fs::file_size(contents / (std::string(kKey) + ".zip"));

    ServerProcess server(server_binary, dir / "root");
    if (server.port == 0) {
        std::fprintf(stderr, "the makers' server at %s did not start\n", server_binary.c_str());
        return 1;
    }
    const std::string host = "http://127.0.0.1:" + std::to_string(server.port);
    base::Settings settings;
    // The port is known only once the server listens, so the settings are made after it has
    // started. The password must be the one the package was written with.
    settings.set("main_host", host);
    settings.set("pelto_zip_pw", kZipPw);
    base::install_settings(settings);
    const std::string url = DownLoadManager::get_package_url(kKey);

    std::vector<double> curl, unzip, fast, paced, growth, install_growth;
    bool all_succeeded = true;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path theirs = dir / "theirs";
        fs::remove_all(theirs);
        fs::create_directories(theirs);
        // With -f an HTTP error makes curl exit non-zero, so an error page is not timed as a
        // fetch. The saved file is what unzip extracts next.
        curl.push_back(timed("curl -s -f -o " + (theirs / "p.zip").string() + " '" + url + "'"));
        unzip.push_back(timed(std::string("unzip -q -o -P ") + kZipPw + " " +
                              (theirs / "p.zip").string() + " -d " + (theirs / "out").string()));
        // Both paces run in every round next to curl and unzip, so a slow spell of the machine
        // tends to touch all of them.
        for (const bool pace : {false, true}) {
            const Ours ours = run_ours(dir / "phone", pace);
            all_succeeded = all_succeeded && ours.succeeded;
            (pace ? paced : fast).push_back(ours.seconds);
            growth.push_back(ours.growth_mb);
            install_growth.push_back(ours.install_growth_mb);
        }
    }
    server.stop();
    fs::remove_all(dir);
    // The smallest value is tested because a median would hide a failure: of -1, 0.4 and 0.5 it is
    // 0.4, which looks like a normal time.
    if (*std::min_element(curl.begin(), curl.end()) < 0 ||
        *std::min_element(unzip.begin(), unzip.end()) < 0 || !all_succeeded) {
        std::fprintf(stderr, "a run failed (curl, unzip or ours)\n");
        return 1;
    }

    const double theirs = median(curl) + median(unzip);
    const double ratio_fast = median(fast) / theirs;
    const double ratio_paced = median(paced) / theirs;
    // The memory goal is held against the worst of all the runs, paced and unpaced, not against a
    // median.
    const double most_growth = *std::max_element(growth.begin(), growth.end());
    const double most_install_growth =
        *std::max_element(install_growth.begin(), install_growth.end());
    std::printf(
        "package: %.1f MB zip (%.0f MB video + study file), loopback, median of %d rounds\n"
        "curl fetch %.3f s + unzip -P %.3f s = %.3f s\n"
        "ours, frames back to back: %.3f s = %.2fx (goal <= %.1fx): %s\n"
        "ours, 60 frames a second:  %.3f s = %.2fx (goal <= %.1fx): %s\n"
        "resident memory growth during the download: %.1f MB at most (goal <= %.0f MB): %s\n"
        "resident memory growth to the end, unpacking included: %.1f MB at most\n",
        static_cast<double>(zip_bytes) / 1e6, static_cast<double>(kVideoBytes) / 1e6, kRounds,
        median(curl), median(unzip), theirs, median(fast), ratio_fast, kGoalRatio,
        ratio_fast <= kGoalRatio ? "met" : "NOT met", median(paced), ratio_paced, kGoalRatio,
        ratio_paced <= kGoalRatio ? "met" : "NOT met", most_growth, kGoalGrowthMb,
        most_growth <= kGoalGrowthMb ? "met" : "NOT met", most_install_growth);
    // A missed goal shows in the printed text alone; the exit code is 1 when the server did not
    // start or a run failed.
    return 0;
}
