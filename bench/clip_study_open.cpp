// The time from the tap on a clip card whose study file is cached to the first decoded picture
// of the clip's video in the study scene "2_Study_vesk", headless, with libmpv playing the
// clip's backup copy from the real makers' server on a loopback port, the engine on the real
// 60 Hz clock. The card is the test-only hand-off "clip_study_entry", which does what a card
// does. Each round comes back to the card first; the figures (median, best, worst) are printed
// after kRounds rounds against the goal of kGoalMilliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

#include "clips/VEsk_study_drag_manager.h"
#include "clips/scenes/StudyScene.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrefStore.h"
#include "platform/video/StreamPlayer.h"
#include "tests/support/SeededServer.h"
#include "tests/support/clip_study/ClipStudyEntry.h"

namespace {

constexpr int kRounds = 10;
constexpr double kGoalMilliseconds = 300.0;
constexpr double kWaitLimitSeconds = 30.0;

using Steady = std::chrono::steady_clock;

// Frames on the real clock until `done`; false past the limit.
bool run_until(engine::Engine& engine, engine::RealClock& clock,
               const std::function<bool()>& done) {
    const auto deadline = Steady::now() + std::chrono::duration<double>(kWaitLimitSeconds);
    while (!done()) {
        if (Steady::now() > deadline) return false;
        engine.tick(clock.next_frame());
    }
    return true;
}

bool card_ready(engine::Engine& engine) {
    engine::GameObject* go = engine.find("go_study");
    return go != nullptr && go->active_in_hierarchy();
}

bool first_picture(engine::Engine& engine) {
    if (engine.active_scene_name() != clip_scenes::kStudySceneName) return false;
    engine::GameObject* object = engine.find("utube_player");
    auto* player = object != nullptr ? object->get<video::StreamPlayer>() : nullptr;
    return player != nullptr && player->frames().has_frame();
}

}  // namespace

int main() {
    base::set_log_min_level(base::LogLevel::warning);
    const testkit::SeededServer server;
    base::Settings settings = server.settings();
    settings.set("video_backend", "mpv");
    base::install_settings(settings);
    const auto root = std::filesystem::temp_directory_path() / "vesk-bench-clip-study-open";
    std::filesystem::remove_all(root);
    engine::EngineConfig config;
    config.data_dir = root / "data";
    config.cache_dir = root / "cache";
    engine::Engine engine(config);
    engine.prefs().set_string(VEsk_study_drag_manager::kGuidePref, "TRUE");
    clip_study_entry::register_scene(engine);
    clip_scenes::register_clip_scenes(engine);
    engine::RealClock clock;

    std::vector<double> ms;
    for (int round = 0; round < kRounds; ++round) {
        engine.load_scene(clip_study_entry::kSceneName);
        if (!run_until(engine, clock, [&] { return card_ready(engine); })) {
            std::fprintf(stderr, "the card never became ready (the list or the study file)\n");
            return 1;
        }
        auto* entry = engine.find("0_SceneManager")->get<clip_study_entry::ClipStudyEntry>();
        const auto tapped = Steady::now();
        entry->onClick_go_study();
        if (!run_until(engine, clock, [&] { return first_picture(engine); })) {
            std::fprintf(stderr, "round %d: no decoded picture within %.0f s\n", round + 1,
                         kWaitLimitSeconds);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Steady::now() - tapped).count());
    }
    for (std::size_t i = 0; i < ms.size(); ++i)
        std::printf("  round %zu: %.1f ms\n", i + 1, ms[i]);
    std::sort(ms.begin(), ms.end());
    const double median = (ms[kRounds / 2 - 1] + ms[kRounds / 2]) / 2.0;
    std::printf("tap on a card (study file cached) to the first decoded picture, %d rounds:\n",
                kRounds);
    std::printf("  median %.1f ms, best %.1f ms, worst %.1f ms (goal <= %.0f ms): %s\n", median,
                ms.front(), ms.back(), kGoalMilliseconds,
                median <= kGoalMilliseconds ? "met" : "missed");
    return 0;
}
