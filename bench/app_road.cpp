// The clip lessons' road as `scripts/run` starts it: the app's own embedded makers' server, its
// seeded lessons, the shipped settings (libmpv), a window when there is a display.
//
// 1. Cold start: the app program started as a process, with its server already seeded by a
//    first run, until its script sees the first frame of the clip main rows (selector, clip
//    mode, the rows' first card active); kStartRounds rounds, against kStartGoalMs.
// 2. Frame time in the clip study while libmpv decodes the seed video: kMeasuredFrames frames
//    on the real 60 Hz clock, each frame's own work (tick and drawing, not the wait for the next
//    frame), p50 and p99 against kFrameGoalMs.
// Peak resident memory of the cold start's process and of this whole road is printed.
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/CommandLine.h"
#include "app/EmbeddedServer.h"
#include "app/SceneRegistry.h"
#include "bench/Percentile.h"
#include "platform/base/Log.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Script.h"
#include "platform/engine/ScriptDriver.h"
#include "platform/http/Client.h"
#include "platform/render/Backend.h"
#include "platform/render/Window.h"
#include "platform/video/StreamPlayer.h"

extern char** environ;

namespace {

constexpr int kStartRounds = 5;
constexpr double kStartGoalMs = 1000.0;
constexpr int kMeasuredFrames = 600;
constexpr double kFrameGoalMs = 1000.0 / 60.0;
constexpr double kStartLimitSeconds = 60.0;
constexpr double kPictureLimitSeconds = 30.0;

using Steady = std::chrono::steady_clock;

constexpr const char* kToRows = R"(wait-until scene SELECTOR 30
tap onClick_vesktolmar
wait-until active "UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/hls/Horizontal_scrollView/item_1" 30
)";
// The third counted run of a data folder asks once, over the rows, to allow notifications (the
// bench's starts count); "Later" closes it.
constexpr const char* kPushPopup = "twoBtn_popup_forPush";
constexpr const char* kPushLater =
    "tap \"UI Root/twoBtn_popup_forPush/root/obj_to_show/btnN\"\nframes 2\n";
constexpr const char* kToStudy = R"(
wait-until inactive "UI Root_rows/content/Vertical_scrollView/horizontal_scrolls/One_Horizon_scroll_Prefab" 30
wait 2.5
tap "UI Root_rows/content/Vertical_scrollView/showingToday/onClick_showToday"
wait-until scene 2_Study_vesk 30
)";

struct Start {
    double ms = 0;
    long peak_kb = 0;
};

// One run of the app program until its script has passed; nullopt (with a message) otherwise.
std::optional<Start> start_app(const std::filesystem::path& data,
                               const std::filesystem::path& script) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string data_arg = data.string(), script_arg = script.string();
    const char* argv[] = {VESK_APP_PROGRAM, "--data-dir",       data_arg.c_str(),
                          "--script",       script_arg.c_str(), nullptr};
    pid_t pid = 0;
    const auto started = Steady::now();
    const int spawned = posix_spawn(&pid, VESK_APP_PROGRAM, &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s\n", VESK_APP_PROGRAM);
        return std::nullopt;
    }
    // The driver says "every expect held" right after the frame its last wait saw.
    std::string said;
    std::optional<double> passed_ms;
    const auto deadline = started + std::chrono::duration<double>(kStartLimitSeconds);
    while (!passed_ms && Steady::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        said.append(buffer, static_cast<std::size_t>(n));
        if (said.find("every expect held") != std::string::npos)
            passed_ms = std::chrono::duration<double, std::milli>(Steady::now() - started).count();
    }
    close(out[0]);
    if (!passed_ms) kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!passed_ms) {
        std::fprintf(stderr, "the app did not reach the main rows within %.0f s\n",
                     kStartLimitSeconds);
        return std::nullopt;
    }
    return Start{*passed_ms, usage.ru_maxrss};
}

video::StreamPlayer* study_player(engine::Engine& engine) {
    engine::GameObject* object = engine.find("utube_player");
    return object != nullptr ? object->get<video::StreamPlayer>() : nullptr;
}

int study_frames(const std::filesystem::path& data) {
    app::AppOptions options;
    options.data_dir = data;
    base::install_settings(app::load_app_settings(options));
    app::EmbeddedServer server(base::settings());
    engine::Engine engine(engine::EngineConfig::from_settings(base::settings()));
    http::client(engine);
    app::register_app_scenes(engine);
    engine.load_scene(std::string(app::first_scene_name()));
    const std::unique_ptr<render::Window> window = render::open_backend(engine, false);
    engine::RealClock clock;
    engine::ScriptDriver driver(engine, clock);
    for (const char* step : {kToRows, kPushLater, kToStudy}) {
        if (step == kPushLater) {
            engine::GameObject* popup = engine.find(kPushPopup);
            engine::GameObject* later = popup != nullptr ? popup->find_descendant("btnN") : nullptr;
            if (later == nullptr || !later->active_in_hierarchy()) continue;
        }
        const auto outcome = driver.run(engine::Script::parse(step, "road"));
        if (outcome.exit_code != engine::kScriptPassed) {
            std::fprintf(stderr, "the road to the study failed: %s\n", outcome.message.c_str());
            return 1;
        }
    }
    const auto deadline = Steady::now() + std::chrono::duration<double>(kPictureLimitSeconds);
    for (;;) {
        video::StreamPlayer* player = study_player(engine);
        if (player != nullptr && player->is_playing() && player->frames().has_frame()) break;
        if (Steady::now() > deadline) {
            std::fprintf(stderr, "the study's video showed no picture within %.0f s\n",
                         kPictureLimitSeconds);
            return 1;
        }
        engine.tick(clock.next_frame());
    }
    video::StreamPlayer* player = study_player(engine);
    const std::uint64_t first_version = player->frames().version();
    const double first_position = player->position();
    std::vector<double> ms;
    ms.reserve(kMeasuredFrames);
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const double dt = clock.next_frame();
        const auto began = Steady::now();
        engine.tick(dt);
        ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - began).count());
    }
    player = study_player(engine);
    if (player == nullptr) {
        std::fprintf(stderr, "the study's player went away while measuring\n");
        return 1;
    }
    const double p50 = bench::percentile(ms, 0.50), p99 = bench::percentile(ms, 0.99);
    std::printf("clip study, %d frames while libmpv plays the seed video (%s):\n", kMeasuredFrames,
                window ? "in a window" : "headless: no display");
    std::printf("  %llu new pictures shown, the video moved %.1f s to %.1f s\n",
                static_cast<unsigned long long>(player->frames().version() - first_version),
                first_position, player->position());
    std::printf("  frame time p50 %.2f ms, p99 %.2f ms, worst %.2f ms (goal p99 <= %.1f ms): %s\n",
                p50, p99, *std::max_element(ms.begin(), ms.end()), kFrameGoalMs,
                p99 <= kFrameGoalMs ? "met" : "missed");
    if (window)
        std::printf("  screen saver while the video plays: %s\n",
                    SDL_IsScreenSaverEnabled() ? "allowed (the screen may sleep)" : "blocked");
    engine.set_renderer(nullptr);
    return 0;
}

}  // namespace

int main() {
    base::set_log_min_level(base::LogLevel::warning);
    const auto root = std::filesystem::temp_directory_path() / "vesk-bench-app-road";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    const auto data = root / "data";
    const auto script = root / "to_rows.txt";
    std::ofstream(script) << kToRows;

    // The first run seeds the embedded server's lessons; the timed ones find them there.
    if (!start_app(data, script)) return 1;
    std::vector<double> ms;
    long peak_kb = 0;
    for (int round = 0; round < kStartRounds; ++round) {
        const auto start = start_app(data, script);
        if (!start) return 1;
        ms.push_back(start->ms);
        peak_kb = std::max(peak_kb, start->peak_kb);
        std::printf("  start %d: %.0f ms\n", round + 1, start->ms);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "cold start of the app to the first frame of the clip main rows (seeded), %d "
        "runs:\n  median %.0f ms, best %.0f ms, worst %.0f ms (goal <= %.0f ms): %s\n",
        kStartRounds, ms[kStartRounds / 2], ms.front(), ms.back(), kStartGoalMs,
        ms[kStartRounds / 2] <= kStartGoalMs ? "met" : "missed");
    std::printf("  peak resident memory of the app's process: %.0f MB\n", peak_kb / 1024.0);

    const int result = study_frames(data);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory of the whole road (selector, rows, study playing): %.0f MB\n",
                usage.ru_maxrss / 1024.0);
    return result;
}
