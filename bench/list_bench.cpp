// The advert list "1_List" over a catalogue of 5,000 adverts of one level, kept in memory as a
// tab switch leaves it: the time from the scene's load to the first frame that draws its rows,
// and the frame time (tick + draw list) while the list scrolls from its top to its end over 600
// frames with the culling at work. Goals: at most 150 ms and at most 4 ms per frame.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "adverts/LevelSelector.h"
#include "adverts/SceneManager_list.h"
#include "adverts/scenes/ListScene.h"
#include "core/ListDataSet.h"
#include "core/Pelto_Statics.h"
#include "core/SceneManager_select.h"
#include "core/SceneNames.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/DrawList.h"
#include "platform/widgets/ScrollView.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Opens the list scene in a headless engine on records built in memory, then scrolls it, timing
// both. main() fills the Pelto_Statics fields before it loads the scene, ticks until
// SceneManager_list reports its list ready, and then moves the ScrollView by one step per frame.
// Each timed frame is a tick followed by collecting the draw list. The engine lives in an inner
// block, so it is gone before its work folder is deleted and the figures are printed.
constexpr int kAdverts = 5000;
constexpr int kScrollFrames = 600;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrameLimit = 600;
constexpr double kGoalOpenMs = 150.0;
constexpr double kGoalFrameMs = 4.0;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Pelto_Statics::ListDataSets catalogue() {
    std::vector<Pelto_Statics::Record> records;
    records.reserve(kAdverts);
    for (int i = 0; i < kAdverts; ++i) {
        auto record = std::make_shared<ListDataSet>();
        // Four digits are enough for 0 to 4999, so the names are unique and of equal length.
        record->common_fileName = fmt::format("ad_{:04d}", i);
        record->content_title = fmt::format("[광고 {}]", i);
        record->content_subtitle = fmt::format("한 줄로 소개하는 광고 {}", i);
        // Formatted, not assigned from literals: g++ 12 at -O3 warns falsely on those.
        record->sentence_count = fmt::format("{}", 3 + i % 5);
        record->fileSize = fmt::format("{} MB", 10 + i % 20);
        // The same level that main() saves as the last selected one, so the whole catalogue
        // belongs to the chosen level.
        record->level = ListDataSet::Level::LEVEL1;
        // The first day of a month that cycles with i: 13 % 12 = 1 gives month 02, so "20240201".
        // The 5,000 records share twelve dates.
        record->uploadTime =
            ListDataSet::str_date_to_dateTime(fmt::format("2024{:02d}01", 1 + i % 12));
        record->updateTime = record->uploadTime;
        record->ios_check = true;
        records.push_back(record);
    }
    return records;
}

}  // namespace

int main() {
    base::set_log_min_level(base::LogLevel::error);
    // The process id keeps runs at the same time out of each other's folders; the removal below
    // clears what an earlier process with that id may have left.
    const fs::path work = fs::temp_directory_path() / fmt::format("vesk-bench-list-{}", getpid());
    fs::remove_all(work);
    engine::EngineConfig config;
    config.data_dir = work / "data";
    config.cache_dir = work / "cache";
    // Declared outside the block because they are printed after the engine is destroyed.
    double open_ms = 0.0, frame_ms = 0.0, worst_ms = 0.0;
    std::size_t rows = 0;
    {
        engine::Engine engine(config);
        SceneManager_select::set_local_paths(engine.folders().persistent_data());
        advert_scenes::register_list_scenes(engine);
        LevelSelector().save_last_selected_level(Pelto_Statics::SELECTED_LEVEL::LEVEL1);
        Pelto_Statics::has_shown_chineseLoading = true;
        Pelto_Statics::listDataSet_raw = catalogue();
        Pelto_Statics::is_restart_scene_by_showList = true;

        // Started after the catalogue is built, so the figure covers the load and the frames, not
        // the making of the records.
        const Clock::time_point start = Clock::now();
        engine.load_scene(scene_names::kAdvertList);
        SceneManager_list* list = nullptr;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            engine.tick(kFrame);
            (void)widgets::collect_draw_list(engine);
            // The lookup repeats each frame until the manager exists; after that the pointer is
            // kept.
            if (list == nullptr)
                if (engine::GameObject* holder = engine.find(SceneManager_list::kObjectName))
                    list = holder->get<SceneManager_list>();
            // Tested after the tick and the draw list, so the frame that makes the list ready is
            // counted in full.
            if (list != nullptr && list->is_list_ready()) break;
        }
        open_ms = ms_since(start);
        // Covers both ways to run out of frames: the manager was never found, or it never became
        // ready.
        if (list == nullptr || !list->is_list_ready()) {
            std::printf("the list did not open within %d frames\n", kFrameLimit);
            return 1;
        }
        rows = list->list_item_objs.size();

        auto* view = engine.find(advert_scenes::kListViewName)->get<widgets::ScrollView>();
        // LIST_ONLY_OPEN skips the scroll, for profiling the open alone.
        const int scroll_frames = std::getenv("LIST_ONLY_OPEN") ? 0 : kScrollFrames;
        const Clock::time_point scrolling = Clock::now();
        // Counting from 1 makes the last step land exactly on the end: frame 300 sets 0.5 and
        // frame 600 sets 1.0.
        for (int frame = 1; frame <= scroll_frames; ++frame) {
            const Clock::time_point one = Clock::now();
            view->set_scroll_value(static_cast<float>(frame) / kScrollFrames);
            engine.tick(kFrame);
            (void)widgets::collect_draw_list(engine);
            worst_ms = std::max(worst_ms, ms_since(one));
        }
        // The mean over the scroll; the lower bound of 1 avoids a division by zero when the scroll
        // is skipped.
        frame_ms = ms_since(scrolling) / std::max(scroll_frames, 1);
    }
    fs::remove_all(work);

    std::printf("advert list of %zu rows from a catalogue of %d in memory\n", rows, kAdverts);
    std::printf("  load of \"1_List\" to the first frame of rows: %.1f ms (goal <= %.0f)\n",
                open_ms, kGoalOpenMs);
    std::printf(
        "  frame while scrolling (tick + draw list): %.3f ms, worst %.3f ms (goal <= %.0f)\n",
        frame_ms, worst_ms, kGoalFrameMs);
    // The mean frame time decides, not the worst one: a single 6 ms frame among 2 ms frames still
    // meets the goal.
    const bool met = open_ms <= kGoalOpenMs && frame_ms <= kGoalFrameMs;
    std::printf("  %s\n", met ? "goals met" : "GOALS MISSED");
    // Missed goals show only in the printed text; exit code 1 is kept for a list that did not
    // open.
    return 0;
}
