// The clip main scene "0_Main_vesk" over a cached 20,000-clip content list (fresh, so nothing is
// downloaded): from the load of the scene to the first frame that holds the rows, headless, on
// the virtual clock (frames run as fast as they can). Goal: at most 150 ms. Resident memory with
// that catalogue is printed beside the list's size.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include <unistd.h>

#include <fmt/format.h>

#include "bench/GeneratedContentList.h"
#include "bench/ResidentMemory.h"
#include "clips/SceneManager_vesk_main.h"
#include "clips/scenes/ClipMainScene.h"
#include "core/vesk_Statics.h"
#include "platform/base/DateTime.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

namespace fs = std::filesystem;

constexpr double kGoalMs = 150.0;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 600;
// No server: the cards' thumbnail requests fail at once.
constexpr const char* kNoServer = "http://127.0.0.1:9";

bool rows_shown(engine::Engine& engine) {
    engine::GameObject* row = engine.find("horizontal_list_drama");
    return row != nullptr && row->active_in_hierarchy();
}

}  // namespace

int main() {
    base::set_log_min_level(base::LogLevel::error);
    const fs::path work = fs::temp_directory_path() / fmt::format("vesk-bench-main-{}", getpid());
    fs::remove_all(work);
    base::Settings settings;
    settings.set("main_host", kNoServer);
    settings.set("second_host", kNoServer);
    base::install_settings(settings);

    engine::EngineConfig config;
    config.data_dir = work / "data";
    config.cache_dir = work / "cache";
    engine::Engine engine(config);
    engine.register_scene("0_Main_vesk", clip_scenes::build_clip_main);

    const std::string& list = bench::generated_content_list();
    vesk_Statics::local_download_path = (work / "data" / "download").string();
    vesk_Statics::local_contentList_fullPath =
        (work / "data" / "download" / "contentList.wux").string();
    fs::create_directories(vesk_Statics::local_download_path);
    base::write_file_atomically(vesk_Statics::local_contentList_fullPath, list);
    vesk_Statics::is_first_started_____for______download_content = true;
    vesk_Statics::lastTime_download_content = base::DateTime::now_local();
    vesk_Statics::is_checked_update_app = true;  // no notice to ask for
    const double before_mb = bench::resident_mb();

    const auto start = std::chrono::steady_clock::now();
    engine.load_scene("0_Main_vesk");
    int frames = 0;
    while (!rows_shown(engine) && frames < kFrameLimit) {
        engine.tick(kFrame);
        ++frames;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double after_mb = bench::resident_mb();
    const std::size_t records =
        vesk_Statics::total_listDataSet ? vesk_Statics::total_listDataSet->size() : 0;
    fs::remove_all(work);

    if (!rows_shown(engine)) {
        std::printf("the rows never showed within %d frames\n", kFrameLimit);
        return 1;
    }
    std::printf("clip main scene over a cached list of %zu clips (%.1f MB of text)\n", records,
                static_cast<double>(list.size()) / 1e6);
    std::printf(
        "  load to the first frame with the rows: %.1f ms over %d frames (goal <= %.0f ms)\n", ms,
        frames, kGoalMs);
    std::printf(
        "  resident memory %.1f MB before the load, %.1f MB with the catalogue (%+.1f MB)\n",
        before_mb, after_mb, after_mb - before_mb);
    const bool met = ms <= kGoalMs;
    std::printf("  %s\n", met ? "goal met" : "GOAL MISSED");
    return met ? 0 : 1;
}
