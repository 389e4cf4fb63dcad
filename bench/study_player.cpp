// The clip player controller over a 300-section study file in the scene "2_Study_vesk", headless,
// with the simulated video: one frame of the scene while the clip plays in its last sections (in
// free play, and repeating a section), and one previous or next command with its effect toast.
// The goal for each is well under 50 us; the figures are printed after the runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/TimesReporter.h"
#include "clips/scenes/StudyScene.h"
#include "clips/vesk_ContentManager.h"
#include "clips/vesk_wuxFile_manager.h"
#include "core/vesk_Statics.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/video/SimulatedSources.h"
#include "tests/support/StudyFileFixture.h"

namespace {

constexpr int kSections = 300;
constexpr double kGoalMicroseconds = 50.0;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kLink = "https://www.youtube.com/watch?v=benchclip01";
constexpr const char* kSource = "http://127.0.0.1:9/backup/backup_movie/benchclip01.mp4";

std::string study_text() {
    std::vector<nlohmann::json> sections;
    for (int k = 0; k < kSections; ++k)
        sections.push_back(
            fixture::section(std::to_string(1.0 + 3.0 * k), std::to_string(3.5 + 3.0 * k)));
    return fixture::study_file(sections);
}

// One study scene playing the clip near its end, ready for the runs.
struct Scene {
    Scene() {
        base::Settings settings;
        settings.set("video_backend", "simulated");
        settings.set("backup_host", "http://127.0.0.1:9/backup");
        base::install_settings(std::move(settings));
        vesk_Statics::is_admin_mode_UI = true;  // no automatic first repeat
        video::SimulatedSource source;
        source.length = 3.0 * kSections + 10.0;
        video::SimulatedSources::instance().set(kSource, source);
        engine::EngineConfig config;
        config.data_dir = std::filesystem::temp_directory_path() / "vesk-bench-study-data";
        config.cache_dir = std::filesystem::temp_directory_path() / "vesk-bench-study-cache";
        engine = std::make_unique<engine::Engine>(config);
        engine->register_scene(clip_scenes::kStudySceneName, [this](engine::Engine& e) {
            made = clip_scenes::build_study_objects(e);
        });
        engine->load_scene(clip_scenes::kStudySceneName);
        engine->tick(kFrame);
        cm().sectionDBs = std::make_shared<const vesk_ContentManager::Sections>(
            vesk_wuxFile_manager::read_plain_text(study_text(),
                                                  vesk_wuxFile_manager::Mode::for_study));
        made.utube_player->open(kLink);
        for (int i = 0; i < 120 && !cm().is_movie_prepared; ++i)
            engine->tick(kFrame);
        // Near the end, where the section scan is longest.
        made.utube_player->seek(3.0 * (kSections - 3));
        for (int i = 0; i < 5; ++i)
            engine->tick(kFrame);
    }
    vesk_ContentManager& cm() { return *made.content_manager; }

    std::unique_ptr<engine::Engine> engine;
    clip_scenes::StudyScene made;
};

Scene& scene() {
    static Scene s;
    return s;
}

void keep_near_the_end(Scene& s) {
    if (s.made.utube_player->position() > 3.0 * (kSections - 1)) {
        s.made.utube_player->seek(3.0 * (kSections - 3));
        s.cm().repeat_section_index = kSections - 3;
    }
}

void BM_FrameInFreePlay(benchmark::State& state) {
    Scene& s = scene();
    if (s.cm().movie_repeat_state != vesk_ContentManager::MOVIE_REPEAT_STATE::CAN_CALL)
        s.cm().OnClick_repeat();
    for (auto _ : state) {
        s.engine->tick(kFrame);
        state.PauseTiming();
        keep_near_the_end(s);
        state.ResumeTiming();
    }
    state.counters["sections"] = kSections;
}

void BM_FrameRepeatingASection(benchmark::State& state) {
    Scene& s = scene();
    s.cm().is_comeFrom_pushSentence = true;  // loops without the pause, so every frame tracks
    if (s.cm().movie_repeat_state != vesk_ContentManager::MOVIE_REPEAT_STATE::REPEAT_SECTION)
        s.cm().OnClick_repeat(kSections - 3);
    for (auto _ : state)
        s.engine->tick(kFrame);
    s.cm().OnClick_repeat();
    s.cm().is_comeFrom_pushSentence = false;
}

// One command; the frame after it (which lands the move and frees the old toast) is not timed.
void BM_LeftOrRightMove(benchmark::State& state) {
    Scene& s = scene();
    bool right = true;
    for (auto _ : state) {
        if (right)
            s.cm().onClick_go_right();
        else
            s.cm().onClick_go_left();
        state.PauseTiming();
        right = !right;
        s.engine->tick(kFrame);
        keep_near_the_end(s);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FrameInFreePlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRepeatingASection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeftOrRightMove)->Unit(benchmark::kMicrosecond);

void print_figures(const std::map<std::string, double>& times) {
    std::printf("\nclip player over %d sections (goal: each well under %.0f us)\n", kSections,
                kGoalMicroseconds);
    for (const auto& [name, us] : times)
        std::printf("  %-28s %8.2f us  %s\n", name.c_str(), us,
                    us < kGoalMicroseconds ? "under the goal" : "OVER THE GOAL");
}

}  // namespace

int main(int argc, char** argv) {
    return bench::run_and_print(argc, argv, print_figures);
}
