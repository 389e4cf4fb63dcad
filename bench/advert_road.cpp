// The advert road as the app runs it on its own makers' server, headless with the simulated
// player and a fixed 1/60 s clock (frames run as fast as they can): a pushed advert card, the
// download of its package, the study (repeat, next, previous, captions, tabs, like), Back to the
// list, the favourites and history tabs and a search. Prints the peak resident memory of the
// process and the real time per frame (median, p99, worst) over the road.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/App.h"
#include "platform/base/Settings.h"
#include "platform/base/TextFile.h"
#include "platform/engine/Engine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kRoad = R"(wait-until scene 1_List 30
wait-until active "im_PushNoti_obj/ui_camera/sentence_obj" 10
wait-until inactive list_loading_obj 60
wait 1.0
tap "im_PushNoti_obj/ui_camera/sentence_obj/buttons/onClick_go"
frames 2
tap "im_PushNoti_obj/ui_camera/twoBtn_popup_so/root/obj_to_show/btnY"
wait-until scene 2_Study 60
wait 2.0
tap onClick_repeat
wait 1.0
press onPress_right
release onPress_right
wait 1.5
press onPress_left
release onPress_left
wait 1.0
tap onClick_cc
wait 0.5
tap onClick_tap_fanyi
wait 0.5
tap onClick_tap_danci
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
tap onClick_showAll
frames 3
wait-until inactive list_loading_obj 20
tap IEnum_onclick_show
wait 0.8
type input_index 휴대폰
tap IEnum_onclick_show
frames 3
wait-until inactive list_loading_obj 20
wait 1.0
)";

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
    return values[at];
}

}  // namespace

int main() {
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
    const auto measure = [&](engine::Engine& engine) {
        engine.add_frame_hook(engine::FrameStage::polling, [&] {
            const Clock::time_point now = Clock::now();
            if (last != Clock::time_point{})
                frame_ms.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        });
    };
    std::ostringstream out, err;
    const int code = app::run_app({"--settings", (dir / "settings.json").string(), "--headless",
                                   "--platform", "android", "--lang", "ko", "--video", "simulated",
                                   "--fast-clock", "--data-dir", (dir / "data").string(), "--push",
                                   (fs::path(VESK_BENCH_DATA_DIR) / "push_advert.json").string(),
                                   "--script", (dir / "road.txt").string()},
                                  out, err, measure);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::error_code ec;
    fs::remove_all(dir, ec);
    if (code != 0) {
        std::fprintf(stderr, "the road did not complete (exit %d): %s\n", code, err.str().c_str());
        return 1;
    }
    std::printf(
        "%s", fmt::format("advert road: {} frames, frame time median {:.2f} ms, p99 {:.2f} "
                          "ms, worst {:.2f} ms; peak resident memory {:.1f} MB\n",
                          frame_ms.size(), percentile(frame_ms, 0.5), percentile(frame_ms, 0.99),
                          percentile(frame_ms, 1.0), static_cast<double>(usage.ru_maxrss) / 1024.0)
                  .c_str());
    return 0;
}
