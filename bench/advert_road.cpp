// The advert road as the app runs it on its own makers' server, headless with the simulated
// player and a fixed 1/60 s clock that the bench paces to 60 frames a second of real time (so
// the road's waits last as long as a learner's and the server's replies arrive within them; the
// pause between frames is not counted): the selector, the advert
// mode and a level, the list, the download of a package, the study (repeat, next, previous,
// hold to scrub, pause, captions, the tabs, text size, like), Back to the list, the favourites
// and history tabs, a delete and a search; then a pushed advert card over the list with its
// download and the study at the notified section, and a pushed clip card with its study. Prints
// the peak resident memory of the process and the real time per frame (median, p99, worst) over
// the road.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/App.h"
#include "bench/Percentile.h"
#include "core/Pelto_Statics.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Folders.h"
#include "platform/engine/ObjectPath.h"
#include "platform/push/PushClient.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);

// The road a learner walks; the notifications come from the inbox where noted (see Inbox).
constexpr const char* kRoad = R"(wait-until scene SELECTOR 30
frames 2
tap onClick_peltotolmar
wait-until scene 0_Loading 10
tap onClick_level2
wait-until scene 1_List 10
wait-until inactive list_loading_obj 60
wait 1.0
tap "UI Root/list_scrollView/list_content/list_items/ad_coffee/root/IEnum_onClick_goto_content"
frames 2
tap "UI Root/twoBtn_popup/root/obj_to_show/btnY"
wait-until scene 2_Study 60
wait 2.0
tap onClick_repeat
wait 1.0
tap onClick_repeat
tap onPress_right
wait 1.5
tap onPress_left
wait 1.3
press onPress_right
wait 1.7
release onPress_right
wait 1.0
tap OnClick_pause
wait 0.5
tap OnClick_pause
tap onClick_cc
wait 0.5
tap onClick_cc
tap onClick_subtilte_onoff
tap onClick_tap_fayin
wait 0.3
tap btn_yisi_onFayin
wait 0.5
tap onClick_tap_fanyi
wait 0.5
tap onClick_tap_danci
wait 0.5
tap onClick_tap_shuoming
tap onClick_change_txtSize
wait 0.5
tap onClick_tap_off
tap btn_like
wait 1.0
key Escape
wait-until scene 1_List 10
wait-until inactive list_loading_obj 20
tap onClick_showNew
frames 3
wait-until inactive list_loading_obj 20
tap onClick_showHistory
frames 3
wait-until inactive list_loading_obj 20
tap onClick_delete_history
frames 2
tap "UI Root/list_scrollView/list_content/list_items/ad_coffee/root/onClick_delete_item"
wait-until scene 1_List 5
frames 3
wait-until inactive list_loading_obj 20
wait-until active "UI Root/oneBtn_popup/root" 5
tap "UI Root/oneBtn_popup/root/btnObj"
frames 2
tap IEnum_onclick_show
wait 0.8
type input_index 커피
tap IEnum_onclick_show
frames 3
wait-until inactive list_loading_obj 20
# The advert notification arrives over the search results.
wait-until active "im_PushNoti_obj/ui_camera/sentence_obj" 10
wait-until inactive list_loading_obj 60
wait 1.0
tap "im_PushNoti_obj/ui_camera/sentence_obj/buttons/onClick_go"
frames 2
tap "im_PushNoti_obj/ui_camera/twoBtn_popup_so/root/obj_to_show/btnY"
wait-until scene 2_Study 60
# The clip notification arrives a while into that study.
wait-until scene 0_Main_vesk 30
wait-until active "im_PushNoti_obj/ui_camera/sentence_obj" 10
wait 1.0
tap "im_PushNoti_obj/ui_camera/sentence_obj/buttons/onClick_go"
wait-until scene 2_Study_vesk 30
wait 3.0
)";

// Drops the two notifications into the app's inbox as the road reaches them: the advert one
// once the search results have settled, the clip one a few seconds into the advert study it
// opens. Called once per frame.
class Inbox {
  public:
    static constexpr int kSettleFrames = 60;
    static constexpr int kStudyFrames = 240;

    void frame(engine::Engine& engine) {
        const std::string& scene = engine.active_scene_name();
        switch (stage_) {
            case Stage::search:
                frames_ =
                    Pelto_Statics::show_list_mode == Pelto_Statics::SHOW_LIST_MODE::SEARCHED &&
                            scene == "1_List" && loaded(engine)
                        ? frames_ + 1
                        : 0;
                if (frames_ >= kSettleFrames) drop(engine, "push_advert.json", Stage::advert);
                break;
            case Stage::advert:
                frames_ = scene == "2_Study" ? frames_ + 1 : 0;
                if (frames_ >= kStudyFrames) drop(engine, "push_clip.json", Stage::done);
                break;
            case Stage::done:
                break;
        }
    }

  private:
    enum class Stage { search, advert, done };

    static bool loaded(engine::Engine& engine) {
        const engine::GameObject* loading = engine::resolve_object_path(engine, "list_loading_obj");
        return loading != nullptr && !loading->active_in_hierarchy();
    }
    void drop(engine::Engine& engine, const char* name, Stage next) {
        const fs::path inbox =
            fs::path(engine.folders().persistent_data()) / push::PushClient::kInboxFolder;
        fs::create_directories(inbox);
        base::write_file_atomically(inbox / name,
                                    base::read_text_file(fs::path(VESK_BENCH_DATA_DIR) / name));
        stage_ = next;
        frames_ = 0;
    }

    Stage stage_ = Stage::search;
    int frames_ = 0;
};

}  // namespace

int main() {
    // The road's own log would drown the figures; what goes wrong still shows.
    base::set_log_min_level(base::LogLevel::warning);
    char pattern[] = "/tmp/vesk-bench-advert-road-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const fs::path dir = pattern;
    base::Settings settings = base::Settings::from_json_text(
        base::read_text_file(fs::path(VESK_ASSETS_DIR) / "settings.json"), "settings.json");
    settings.set("cache_dir", (dir / "cache").string());
    settings.set("video_simulated_length", 120);
    base::write_file_atomically(dir / "settings.json", settings.values().dump(2));
    base::write_file_atomically(dir / "road.txt", kRoad);

    std::vector<double> frame_ms;
    Clock::time_point last{};
    Inbox inbox;
    const auto measure = [&](engine::Engine& engine) {
        engine.add_frame_hook(engine::FrameStage::polling, [&] {
            inbox.frame(engine);
            const Clock::time_point now = Clock::now();
            if (last != Clock::time_point{}) {
                const Clock::duration work = now - last;
                frame_ms.push_back(std::chrono::duration<double, std::milli>(work).count());
                if (work < kFramePeriod) std::this_thread::sleep_for(kFramePeriod - work);
            }
            last = Clock::now();
        });
    };
    std::ostringstream out, err;
    const int code = app::run_app(
        {"--settings", (dir / "settings.json").string(), "--headless", "--platform", "android",
         "--lang", "ko", "--video", "simulated", "--fast-clock", "--data-dir",
         (dir / "data").string(), "--script", (dir / "road.txt").string()},
        out, err, measure);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (code != 0) {
        std::fprintf(stderr, "the road did not complete (exit %d): %s\n", code, err.str().c_str());
        return 1;
    }
    std::printf("%s",
                fmt::format("advert road: {} frames, frame time median {:.2f} ms, p99 {:.2f} "
                            "ms, worst {:.2f} ms; peak resident memory {:.1f} MB\n",
                            frame_ms.size(), bench::percentile(frame_ms, 0.5),
                            bench::percentile(frame_ms, 0.99), bench::percentile(frame_ms, 1.0),
                            static_cast<double>(usage.ru_maxrss) / 1024.0)
                    .c_str());
    return 0;
}
